#pragma once
#include "pages/welmarc_page.h"

// Dialog 313: work coordinate systems.
class CWINWelmarcAutoCoordinate : public CWelmarcPage {
public:
    CWINWelmarcAutoCoordinate() : CWelmarcPage(313) {}
};
