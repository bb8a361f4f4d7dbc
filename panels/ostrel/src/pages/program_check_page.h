#pragma once
// CPagePrgCheck: the CHECK screen of the PROGRAM page while a program runs:
// the program text with the running block highlighted as a whole line, the
// axis positions (absolute or relative, beside the distance to go), a block
// of modal G codes and the T, H, F, S, D and M values. The program page
// creates it over its own area, shows and hides it with its soft keys and
// passes on what the controller reports. The value operations do nothing
// until the dialog is created. GUI thread only.
#include <panelframe/coordinate_static.h>
#include <panelframe/edit_static.h>
#include <panelframe/panel_dialog.h>

#include <QString>

class CPagePrg;
class ProgramWordTable;

class CPagePrgCheck : public CPanelDialog {
public:
    static constexpr int kTemplateId = 999;
    static constexpr int kProgramViewId = 997;
    static constexpr int kPositionBlockId = 998;
    static constexpr int kModalBlockId = 995;
    static constexpr int kValueBlockId = 996;

    // page: the program page whose check position decides which readout
    // is shown; it outlives this page.
    explicit CPagePrgCheck(const CPagePrg* page);

    // Non-zero: the relative readout and its caption; zero: absolute.
    virtual void SetPositionView(int relative);
    virtual void ShowMCode(int code);
    // kind 0: H number, 1: D number; other kinds change nothing.
    virtual void ShowOffsetNumber(int kind, int number);
    virtual void ShowToolFeedSpeed(unsigned char tool, float feed, int speed, const QString& unit);
    // readout: 1 absolute, 0 relative, 4 distance to go, 2 machine.
    virtual void ShowPosition(const wchar_t* text, int axis, int readout);
    virtual void ShowPartCount(int count);
    virtual void ShowRunTime(const wchar_t* runTime, const wchar_t* cycleTime);
    virtual void ShowFeedUnit(const QString& unit);

    // The view's cursor reset and the table shown, without a repaint.
    void LoadProgram(const ProgramWordTable* table);
    // The same, repainted at once.
    void ShowProgram(const ProgramWordTable* table);
    // Repaints the view at once when it is visible.
    void RefreshProgramView();

    CEditStatic& ProgramView() { return m_view; }
    CWelmarcCoordinateStatic& PositionBlock() { return m_position; }
    CWelmarcCoordinateStatic& ModalBlock() { return m_modal; }
    CWelmarcCoordinateStatic& ValueBlock() { return m_values; }

protected:
    // A check screen of another arrangement on its own template.
    CPagePrgCheck(const CPagePrg* page, int templateId);
    void OnInitDialog() override;
    const CPagePrg* ProgramPage() const { return m_page; }

private:
    void PlaceBlocks();
    void InitPositionBlock();
    void InitModalBlock();
    void InitValueBlock();
    void InitProgramView();
    void ShowFeed(const QString& unit);
    bool IsChinese() const;

    const CPagePrg* m_page;
    bool m_created = false;
    float m_lastFeed = 0.0f;
    CEditStatic m_view;
    CWelmarcCoordinateStatic m_position;
    CWelmarcCoordinateStatic m_modal;
    CWelmarcCoordinateStatic m_values;
};
