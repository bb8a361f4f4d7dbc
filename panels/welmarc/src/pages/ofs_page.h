#pragma once
#include "pages/welmarc_page.h"

// Dialog 320: tools and offsets.
class CWinWelmarcOfs : public CWelmarcPage {
public:
    CWinWelmarcOfs() : CWelmarcPage(320) {}
};
