#pragma once
// Where the MDI page's controls go: the title row, the G-group and M/S/T/B
// column, the plane label, the axis and arc columns and their markers,
// from the screen width and the row height.
#include <QRect>

#include <map>

namespace welmarc::mdi {

constexpr int kTitleControl = 808;
constexpr int kPlaneLabel = 443;

// A = trunc(screenWidth * 0.8), T = A / 3, N = T / 3; by control id.
std::map<int, QRect> MdiLayout(int screenWidth, int rowHeight);

}  // namespace welmarc::mdi
