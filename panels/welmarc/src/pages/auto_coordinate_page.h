#pragma once
// CWINWelmarcAutoCoordinate: the work coordinate page (dialog 313). It shows
// the X, Y and Z values of one entry at a time under a title: G54 to G59,
// the current work coordinate system and the current relative zero. PgUp
// and PgDn step through the entries and stop at either end; Enter measures
// the shown system's axes from the typed words (the controller stores the
// machine position minus each number). The system window keeps the input
// line; the page only reads the text it is handed. GUI thread only.
#include "controls/welmarc_text_static.h"
#include "pages/welmarc_page.h"

#include <panelframe/coordinate_static.h>

#include <QString>

class CWINWelmarcAutoCoordinate : public CWelmarcPage {
public:
    static constexpr int kFirstEntry = 54;     // G54
    static constexpr int kCurrentSystem = 60;  // the current work coordinate system
    static constexpr int kRelativeZero = 61;   // the current relative zero, no table row
    static constexpr int kTitleControl = 836;
    static constexpr int kGridControl = 837;

    CWINWelmarcAutoCoordinate();

    void PageUp();
    void PageDown();
    // Applies text (the input line's) to the entry shown.
    void OnEnterKey(const QString& text);

    // 54 to 61; read by the window when it hands the input to the right-hand panel.
    int Entry() const { return m_entry; }
    CWelmarcTextStatic& Title() { return m_title; }
    CWelmarcCoordinateStatic& Grid() { return m_grid; }

    // "自动坐标系G54" ... "自动坐标系G59", "当前工件坐标系", "当前相对值零点".
    static QString EntryTitle(int entry);

protected:
    void OnInitDialog() override;

private:
    // Title and values of the entry now stored.
    void ShowEntry();
    void ApplyInput(const QString& text);

    CWelmarcTextStatic m_title;
    CWelmarcCoordinateStatic m_grid;
    int m_entry = kFirstEntry;
};
