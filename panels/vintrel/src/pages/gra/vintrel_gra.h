#pragma once
// CVintrelGra: the graphic parameter page (template 1003), fixed texts.
#include "pages/vintrel_page.h"

class CVintrelGra : public CVintrelPage {
public:
    CVintrelGra();

    // The page chosen from the page menu or by the GRA key.
    void ShowEntry();
};
