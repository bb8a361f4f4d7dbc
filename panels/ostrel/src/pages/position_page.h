#pragma once
// The POS page: the axis positions in one of three views (ABS, REL, ALL)
// above a block of running values (jog feed, run and cycle time, actual feed,
// part count, spindle speed). The single-view table (control 434) shows the
// readout the controller posts for ABS or REL; the all-view table (control
// 1098) shows relative, absolute, machine and distance to go side by side.
// In the REL view an axis letter selects an axis (its value blinks) and
// opens the operation level, whose PRESET and ORIGIN soft keys set the
// relative coordinate from the key-in line. The system window owns the page
// and passes it keys and readouts while it is the current page. GUI thread
// only.
#include "pages/pos_static.h"
#include "pages/screen_page.h"

#include <panelframe/coordinate_static.h>

class CPagePos : public OstrelScreenPage {
public:
    enum View : int { kAbs = 0, kRel = 1, kAll = 2 };
    static constexpr int kTemplateId = 131;

    CPagePos();

    bool IsView(int view) const { return m_view == view; }
    // POS pressed while the page is current: ABS, REL, ALL in turn; not in
    // the operation level nor at its sub-level 1.
    void CycleView();
    // At power on: back to ABS; the operation level stays as it was.
    void ResetToAbsolute();
    // Shows the table of the view and sets the page title.
    void UpdateView();
    // Soft-key labels, highlight and title for the current state.
    void UpdateSoftKeys();
    // The controller readout the view shows: 1 absolute, 0 relative, 5 all.
    int ReadoutMode() const;

    void OnReturnKey() override;
    void OnSoftKey(int key) override;
    void OnSoftKeyAbs();
    void OnSoftKeyRel();
    void OnSoftKeyAll();
    void OnSoftKey4();
    void OnSoftKey5();

    // An axis letter typed in the REL view (the key-in line already holds
    // it): X, Y, Z on a milling machine, U, W on a turning one select an
    // axis; any letter opens the operation level.
    void SelectAxis(wchar_t address);
    void DeselectAxis();
    bool IsAxisSelected() const { return m_axis >= 0; }
    int SelectedAxis() const { return m_axis; }
    bool IsOperationLevel() const { return m_operationLevel; }
    int SubLevel() const { return m_subLevel; }

    CWelmarcCoordinateStatic& SingleTable() { return m_single; }
    CPosStatic& AllTable() { return m_all; }
    CWelmarcCoordinateStatic& InfoBlock() { return m_info; }

    void ShowRunTime(const wchar_t* runTime, const wchar_t* cycleTime);
    void ShowFeed(float feed, int spindleSpeed, unsigned char tool, const QString& unit);
    // The controller's count, shown as an unsigned 32-bit number.
    void ShowPartCount(int count);

protected:
    void OnInitDialog() override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void LayoutSingleTable(int width, int height);
    void LayoutInfoBlock(int top, int width, int height);
    void ApplyLanguage();
    void SetSingleLabels(bool turningRelative);
    void SelectView(View view);
    // PRESET (origin false) or ORIGIN of the selected axis in REL.
    void SetRelativePosition(bool origin);
    void EnterSubLevel(int level);
    bool IsMilling() const;

    View m_view = kAbs;
    int m_subLevel = -1;
    bool m_operationLevel = false;
    signed char m_axis = -1;
    CPosStatic m_all;
    CWelmarcCoordinateStatic m_single;
    CWelmarcCoordinateStatic m_info;
};
