#pragma once
#include "pages/welmarc_page.h"

// Dialog 315: the right-hand status panel.
class CWinWelmarcPosRight : public CWelmarcPage {
public:
    CWinWelmarcPosRight() : CWelmarcPage(315) {}
};
