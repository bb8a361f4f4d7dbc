#pragma once
// The offset page (TOOL PARAM).
#include "grid/pos_panel.h"
#include "pages/tarvisk_page.h"

class CPageOfs : public CTarviskPage {
public:
    virtual void OnLengthCompOff() { lengthCompOn = false; }
    virtual void OnLengthCompOn() { lengthCompOn = true; }

    CPosPanel headerPanel;
    CPosPanel toolStrip;
    CPosPanel machinePanel;
    bool lengthCompOn = false;
};
