#pragma once
#include "pages/welmarc_page.h"

// Dialog 316: the large coordinate display, with its two coordinate views.
class CWinWelmarcCoordinate : public CWelmarcPage {
public:
    CWinWelmarcCoordinate() : CWelmarcPage(316) {}
    // Redraws both coordinate displays at once.
    virtual void RedrawCoordinates() { repaint(); }
};
