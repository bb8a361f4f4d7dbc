#pragma once
// CVintrelIndex: the index page (template 1007), fixed texts.
#include "pages/vintrel_page.h"

class CVintrelIndex : public CVintrelPage {
public:
    CVintrelIndex();

    void SetSoftKeyLabels() override;
};
