#pragma once
// The OFS/SET page: three sub-pages that the soft keys and the OFS key switch
// between. OFFSET is the tool offset table (all 400 offsets of a milling
// machine; WEAR or GEOM of 200 offsets on a lathe) above the machine
// position; SETTING shows the control's "mode.txt"; WORK is the work
// coordinate list. Values typed into the system window's key-in line go into
// the controller's tables with INPUT, +INPUT, INP.C and MEASUR. The system
// window owns the page, shows it, and hands it its keys and the controller's
// notifications. GUI thread only.
#include "keypad/keypad_screen.h"
#include "pages/offset_state.h"
#include "pages/offset_work_table.h"
#include "pages/screen_page.h"

#include <panelframe/cnc_list_ctrl.h>
#include <panelframe/coordinate_static.h>
#include <panelframe/ctrl_list_customized.h>

#include <QLabel>
#include <QString>

#include <memory>
#include <string>
#include <vector>

class CPageOffset : public OstrelScreenPage {
public:
    static constexpr int kTemplateId = 133;

    CPageOffset();
    ~CPageOffset() override;

    // The work row becomes the row of the named axis in the cursor's group
    // (the caller moves the cursor there); each flag is 0 when the key-in
    // text names that axis.
    virtual void MoveToNamedAxis(const int* x, const int* y, const int* z);
    // Copies the work list's cursor and names its system in the work label.
    virtual void UpdateWorkLabel();
    // insertRows: build the rows first (once, at initialisation).
    virtual void RefreshWorkCoordinates(bool insertRows);
    virtual void RefreshOffsets();
    // One work coordinate cell under the work row and column: input sets
    // (absolute) or adds to it, otherwise it is measured from the machine
    // position. False, and nothing written, for a cell without data.
    virtual bool WriteWorkCoordinate(double value, double* result, bool input, bool absolute);
    virtual CCustomListCtrl* CreateWorkList();
    // The INPUT key of the keypad: as soft key 5.
    void OnInputKey() override;
    // A machine position readout: axis 0 - 2 into row 1 of the strip.
    virtual void SetPositionText(const QString& text, int row, int axis);

    void OnSoftKey(int key) override;
    void OnReturnKey() override;
    void OnCursorUp() override;
    void OnCursorDown() override;
    void OnCursorLeft() override;
    void OnCursorRight() override;
    void OnPageUp() override;
    void OnPageDown() override;
    // After the system window put a typed character into its key-in line.
    void OnKeyInChar();
    // A keypad key meant for the page: INPUT, cursor and page keys (the
    // program page's editing keys do nothing here).
    void OnKeypadKey(ostrel::keypad::PageKey key);

    // The OFS key while the page is shown, before the page is refreshed.
    void NextSubPage();
    // Labels and highlight of the soft keys; the SETTING title.
    void UpdateSoftKeys();
    // Shows the controls of the sub-page and its title.
    void ShowSubPage();

    const ostrel::offset::OffsetState& State() const { return m_state; }
    // The machine position the strip shows for axis 0 - 2.
    QString PositionText(int axis) const;
    CCtrlListCustomized& OffsetList() { return m_offsetList; }
    CCtrlListCustomized& SettingList() { return m_settingList; }
    CCustomListCtrl* WorkList() { return m_workList.get(); }
    QLabel& WorkLabel() { return m_workLabel; }
    CWelmarcCoordinateStatic& PositionStrip() { return m_positionStrip; }
    const std::vector<double>& SettingValues() const { return m_settingValues; }

protected:
    void OnInitDialog() override;
    virtual bool IsTurning() const { return false; }
    // The list rows and the table cells behind them.
    virtual ostrel::offset::WorkListShape WorkShape() const;

    // The key-in text's number (an address letter in front is dropped);
    // the key-in line is cleared.
    double ReadKeyInValue();
    // True for an axis with a well-formed number; otherwise the format
    // message, and nothing is to be written. Flags as MoveToNamedAxis takes.
    bool CheckAxisInput(int* x, int* y, int* z);
    // "mode.txt" (path relative to the program folder).
    void LoadSettings(const std::wstring& path);
    void FillSettings();

    int m_workRow = 0;
    int m_workColumn = 2;
    // Made by CreateWorkList.
    std::unique_ptr<CCustomListCtrl> m_workList;

private:
    QString KeyInText() const;
    void ClearKeyIn();
    bool IsChinese() const;
    void Apply(const ostrel::offset::KeyOutcome& outcome);
    // The key to the list of the sub-page shown (no setting move: nothing).
    void MoveCursor(WPARAM offsetKey, void (CCtrlListCustomized::*settingMove)(),
                    int (CCustomListCtrl::*workMove)());
    void RunOperation(ostrel::offset::Operation operation);
    void InputOffset(bool add);
    void CopyPositionIntoOffset();
    void MeasureOffset();
    void InputWorkCoordinate(bool absolute);
    void MeasureWorkCoordinate();
    void ShowOffsetValue(int row, int column, double value);
    void CopyWorkCursor();

    void InitOffsetList();
    void InitWorkList();
    void InitSettingList();
    void InitPositionStrip();

    ostrel::offset::OffsetState m_state;
    int m_offsetRowCount = 400;
    std::vector<double> m_settingValues;
    QLabel m_workLabel;
    CWelmarcCoordinateStatic m_positionStrip;
    CCtrlListCustomized m_settingList;
    CCtrlListCustomized m_offsetList;
};

// The lathe's offset page: WEAR and GEOM views of 200 offsets with X, Z, R
// and T, and work coordinates of X and Z only (its work list's shape steers
// the work coordinate operations).
class CPageOffsetT : public CPageOffset {
public:
    using CPageOffset::CPageOffset;

    CCustomListCtrl* CreateWorkList() override;

protected:
    bool IsTurning() const override { return true; }
    ostrel::offset::WorkListShape WorkShape() const override;
};
