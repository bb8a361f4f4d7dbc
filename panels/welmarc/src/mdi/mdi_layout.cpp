#include "mdi/mdi_layout.h"

#include "mdi/mdi_words.h"

namespace welmarc::mdi {

std::map<int, QRect> MdiLayout(int screenWidth, int rowHeight) {
    const int a = static_cast<int>(screenWidth * 0.8);
    const int t = a / 3;
    const int n = t / 3;
    const int h = rowHeight;
    std::map<int, QRect> places;
    places[kTitleControl] = QRect(0, 0, a, h);
    // G groups, then M, S, T, B, one row each below the title.
    const int firstColumn[] = {strip::Motion, strip::Plane, strip::Group20, strip::Group90, strip::FeedMode,
                               strip::M,      strip::S,     strip::T,       strip::B};
    int row = 1;
    for (int id : firstColumn) places[id] = QRect(0, row++ * h, n, h);
    places[kPlaneLabel] = QRect(n, 2 * h, n, h);
    for (int i = 0; i < 3; ++i) places[strip::X + i] = QRect(t, (i + 1) * h, t, h);
    for (int i = 0; i < 5; ++i) places[strip::I + i] = QRect(2 * t, (i + 1) * h, t, h);
    // Markers: X, Y, Z twice (822-824 and 829-831), then I, J, K, R.
    for (int i = 0; i < 3; ++i) {
        places[822 + i] = QRect(2 * n, (i + 2) * h, n, h);
        places[829 + i] = QRect(2 * n, (i + 2) * h, n, h);
    }
    for (int i = 0; i < 4; ++i) places[825 + i] = QRect(2 * t + n, (i + 6) * h, n, h);
    return places;
}

}  // namespace welmarc::mdi
