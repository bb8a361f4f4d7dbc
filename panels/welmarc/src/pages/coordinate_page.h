#pragma once
// CWinWelmarcCoordinate (dialog 316): one kind of coordinate in large type:
// a title naming the kind (control 801) over a four-row grid (control 800)
// of X, Y (milling only), Z and the feed. The soft keys choose the kind and
// set the title; the system window writes the values into column 1.
#include "controls/welmarc_text_static.h"
#include "pages/welmarc_page.h"

#include <panelframe/coordinate_static.h>

class CWinWelmarcCoordinate : public CWelmarcPage {
public:
    static constexpr int kGridControl = 800;
    static constexpr int kTitleControl = 801;
    static constexpr int kRows = 4;

    CWinWelmarcCoordinate();

    // Replaces the title and redraws it at once.
    void SetTitle(const QString& text);
    // Redraws title and grid, then shows or hides the page.
    void ShowPage(bool show);
    // Redraws both coordinate displays at once.
    void RedrawCoordinates();

    CWelmarcCoordinateStatic& Grid() { return m_grid; }
    const CWelmarcCoordinateStatic& Grid() const { return m_grid; }
    const CWelmarcTextStatic& Title() const { return m_title; }

protected:
    void OnInitDialog() override;

private:
    CWelmarcTextStatic m_title;
    CWelmarcCoordinateStatic m_grid;
};
