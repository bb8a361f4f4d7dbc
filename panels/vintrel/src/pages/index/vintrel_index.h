#pragma once
// CVintrelIndex: the index page (template 1007), fixed texts.
#include "pages/index/index_static.h"
#include "pages/vintrel_page.h"

class CVintrelIndex : public CVintrelPage {
public:
    CVintrelIndex();

    void SetSoftKeyLabels() override;

    IndexStatic& Index() { return m_index; }

protected:
    void OnInitDialog() override;

private:
    IndexStatic m_index;
};
