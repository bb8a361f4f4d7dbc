#pragma once
// What the text tests share: a GUI application (fonts need one) and the
// program folder pointed at the build's, whose fonts/ holds the bundled faces.
#include <platform/qt/fonts.h>
#include <testing/gui_application.h>

#include <algorithm>
#include <cstdint>

namespace engine_test {

inline void ensureTextApplication() {
    testing_support::ensureGuiApplication();
    platform::qt::registerBundledFonts();
}

// The smallest rectangle of texels with some alpha, as (left, top, right,
// bottom) exclusive; all zero when there is none.
struct InkBox {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    int width() const { return right - left; }
    int height() const { return bottom - top; }
};

inline InkBox inkBox(const std::uint32_t* texels, int width, int height) {
    InkBox box{width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (texels[static_cast<std::size_t>(y) * width + x] >> 24) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box.empty() ? InkBox{} : box;
}

}  // namespace engine_test
