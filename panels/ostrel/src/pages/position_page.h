#pragma once
// The POS page: the axis positions in one of three views (ABS, REL, ALL).
// The single-view table (control 434) shows the readout the controller posts
// for ABS or REL; the all-view table (control 1098) shows relative,
// absolute, machine and distance to go side by side.
#include "pages/screen_page.h"

#include <panelframe/coordinate_static.h>

class CPagePos : public OstrelScreenPage {
public:
    enum View : int { kAbs = 0, kRel = 1, kAll = 2 };
    static constexpr int kTemplateId = 131;

    CPagePos();

    bool IsView(int view) const { return m_view == view; }
    // POS pressed while the page is current: ABS, REL, ALL in turn.
    void CycleView();
    // At power on.
    void ResetToAbsolute();
    // Shows the table of the view and sets the page title.
    void UpdateView();
    void UpdateSoftKeys();
    // The controller readout the view shows: 1 absolute, 0 relative, 5 all.
    int ReadoutMode() const;

    void OnReturnKey() override;
    void OnSoftKey(int key) override;

    CWelmarcCoordinateStatic& SingleTable() { return m_single; }
    CWelmarcCoordinateStatic& AllTable() { return m_all; }

    void ShowRunTime(const wchar_t* runTime, const wchar_t* cycleTime);
    void ShowFeed(float feed, int spindleSpeed, unsigned char tool, const QString& unit);
    void ShowPartCount(int count);

    // The axis the REL view's key-in line is for, by its address letter.
    void SelectAxis(wchar_t axis) { m_selectedAxis = axis; }
    bool IsAxisSelected() const { return m_selectedAxis != 0; }
    wchar_t SelectedAxis() const { return m_selectedAxis; }

    // What the running-values block shows last.
    const QString& FeedText() const { return m_feedText; }

    // Lays both tables out over the page once it has its size.
    void LayoutTables();

private:
    void SelectView(View view);

    View m_view = kAbs;
    CWelmarcCoordinateStatic m_single;
    CWelmarcCoordinateStatic m_all;
    QString m_feedText;
    bool m_laidOut = false;
    wchar_t m_selectedAxis = 0;
};
