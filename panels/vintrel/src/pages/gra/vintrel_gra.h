#pragma once
// CVintrelGra: the graphic parameter page (template 1003), fixed texts.
#include "pages/gra/page_static.h"
#include "pages/vintrel_page.h"

#include <array>

class CVintrelGra : public CVintrelPage {
public:
    static constexpr int kStaticCount = 13;
    static constexpr int kFirstControl = 1084;

    CVintrelGra();

    // The page chosen from the page menu or by the GRA key.
    void ShowEntry();

    // Control kFirstControl + index.
    vintrel::PageStatic& Static(int index) { return m_statics[static_cast<std::size_t>(index)]; }

protected:
    void OnInitDialog() override;

private:
    std::array<vintrel::PageStatic, kStaticCount> m_statics;
};
