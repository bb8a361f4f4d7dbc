#pragma once
#include "pages/welmarc_page.h"

// Dialog 321: the program editor.
class CWINWelmarcEdit : public CWelmarcPage {
public:
    CWINWelmarcEdit() : CWelmarcPage(321) {}
};
