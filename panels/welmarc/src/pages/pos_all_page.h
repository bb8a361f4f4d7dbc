#pragma once
#include "pages/welmarc_page.h"

// Dialog 318: all positions.
class CWinWelmarcPosAll : public CWelmarcPage {
public:
    CWinWelmarcPosAll() : CWelmarcPage(318) {}
};
