#pragma once
// CVintrelSet: the SET page: the work coordinate list (EXT,
// G54-G59 and the dummy rows) with input and measuring, and the coordinate
// grid. CVintrelSetT is the turning machine's form. A plain number typed
// before IN becomes the offset of the cell under the cursor; an axis word
// ("X5") measures that axis of the cursor's system: the offset becomes the
// axis's machine position minus the number.
#include "pages/offset/position_grid_page.h"

#include <panelframe/cnc_list_ctrl.h>

#include <memory>

class CVintrelSet : public CVintrelPositionGridPage {
public:
    CVintrelSet();
    ~CVintrelSet() override;

    // A typed character (letters upper case) for the key-in line.
    virtual void FilterChar(unsigned int character);
    void OnInputKey() override;
    // Shows the sub-view m_subView.
    void ShowSubView();
    void SetSoftKeyLabels() override;
    // The list's texts again; insertRows also creates its rows.
    virtual void FillList(bool insertRows);
    void OnCursorUp() override;
    void OnCursorDown() override;
    void OnCursorLeft() override;
    void OnCursorRight() override;
    void OnPageUp() override;
    void OnPageDown() override;

    // Whether text is an axis word (an axis letter alone or with a number);
    // each not* is 0 when text begins with that letter, else 1.
    static bool ParseAxisInput(const QString& text, int* notX, int* notY, int* notZ);
    // The key-in line's number: an address letter dropped, sign and point
    // kept; 0 when empty or not a number.
    double ReadInputValue() const;

    // Null before the dialog is created.
    CCustomListCtrl* List() { return m_list.get(); }
    int TargetRow() const { return m_targetRow; }
    int TargetColumn() const { return m_targetColumn; }

    // 0 before the SET key first chose it, then 3 (work coordinates).
    int m_subView = 0;

protected:
    void OnInitDialog() override;
    virtual std::unique_ptr<CCustomListCtrl> CreateList();
    // Stores value into the target cell's system and axis: measured
    // (setDirectly false) or set (true, flag 1: absolute). out gets the
    // offset the table holds afterwards; it is left alone for a cell that
    // shows no system.
    virtual void StoreWorkCoord(double value, double* out, bool setDirectly, unsigned char flag);
    // The target row becomes the row of the axis whose not* is 0 in the
    // cursor's group; the target column the cursor's.
    virtual void SelectAxisRow(int notX, int notY, int notZ);
    virtual bool IsMillingTable() const { return true; }

private:
    void InsertColumns();
    QString KeyInText() const;
    void ShowTargetValue(double out);

    std::unique_ptr<CCustomListCtrl> m_list;
    int m_targetRow = 0;
    int m_targetColumn = 2;
};

// The turning machine's setting page: axes X and Z, no dummy rows.
class CVintrelSetT : public CVintrelSet {
protected:
    std::unique_ptr<CCustomListCtrl> CreateList() override;
    bool IsMillingTable() const override { return false; }
};
