#pragma once
// The constant texts the Vintrel pages copy into their grids, English and
// Chinese: the coordinate captions of the position lists (16 rows x 2
// columns) and the MDI modal grid of the program page (18 rows x 12
// columns). Cell (r, c) is entry r x columns + c. Built once with the
// plug-in, only read.
#include <array>
#include <string_view>

namespace vintrel {

constexpr int kCaptionRows = 16;
constexpr int kCaptionColumns = 2;
constexpr int kMdiRows = 18;
constexpr int kMdiColumns = 12;

using CaptionTable = std::array<std::string_view, kCaptionRows * kCaptionColumns>;
using MdiTable = std::array<std::string_view, kMdiRows * kMdiColumns>;

// english: the English table, else the Chinese one. Texts are UTF-8.
const CaptionTable& CoordinateCaptions(bool english);
const MdiTable& MdiGridTexts(bool english);

// The MDI grid's columns: each group of three is a G column, an address
// column and a value column.
constexpr int kMdiBlockG = 6;
constexpr int kMdiBlockAddress = 7;
constexpr int kMdiBlockValue = 8;
// The address rows of every block.
constexpr int kFirstAddressRow = 2;
constexpr int kLastAddressRow = 17;

}  // namespace vintrel
