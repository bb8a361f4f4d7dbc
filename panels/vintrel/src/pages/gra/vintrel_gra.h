#pragma once
// CVintrelGra: the graphic parameter page (template 1003), fixed texts.
#include "controls/vintrel_base_static.h"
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
    CVintrelBaseStatic& Static(int index) { return m_statics[static_cast<std::size_t>(index)]; }

protected:
    void OnInitDialog() override;

private:
    std::array<CVintrelBaseStatic, kStaticCount> m_statics;
};
