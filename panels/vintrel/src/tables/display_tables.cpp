/*
 * Builds the caption and MDI grids at compile time and hands out references to them by language.
 * Both builders start from a value-initialised array, so a cell they don't write is an empty
 * string view. Only the headings passed in differ between English and Chinese; axis letters,
 * address letters and G codes are written once for both. The views point at string literals, so
 * copies of them stay valid for the whole run.
 */
#include "tables/display_tables.h"

namespace vintrel {

namespace {

constexpr CaptionTable MakeCaptions(std::string_view relative, std::string_view absolute, std::string_view machine,
                                    std::string_view toGo)
{
    CaptionTable table{};
    const std::string_view headings[] = {relative, absolute, machine, toGo};
    const std::string_view axes[] = {"X", "Y", "Z"};
    for (int block = 0; block < 4; ++block) {
        const int top = block * 4;
        table[static_cast<std::size_t>(top * kCaptionColumns)] = headings[block];
        for (int axis = 0; axis < 3; ++axis) {
            // Each block is a heading row followed by three axis rows. Block 2, axis 1 gives top 8
            // and row (8 + 1 + 1) * 2 = 20, so "Y" lands in entry 20 and its value in 21.
            const auto row = static_cast<std::size_t>((top + 1 + axis) * kCaptionColumns);
            table[row] = axes[axis];
            table[row + 1] = "0.000";
        }
    }
    return table;
}

constexpr MdiTable MakeMdiTable(const std::array<std::string_view, 4>& groups,
                                const std::array<std::string_view, 3>& columns)
{
    MdiTable table{};
    const auto at = [&table](int row, int col) -> std::string_view& {
        return table[static_cast<std::size_t>(row * kMdiColumns + col)];
    };
    for (int group = 0; group < 4; ++group) {
        at(0, group * 3) = groups[static_cast<std::size_t>(group)];
        for (int col = 0; col < 3; ++col) at(1, group * 3 + col) = columns[static_cast<std::size_t>(col)];
    }
    const std::string_view addresses[] = {"X", "Y", "Z", "A", "I", "J", "K", "R",
                                          "F", "P", "Q", "H", "C", "S", "T", "M"};
    // Sixteen letters fill rows 2 to 17, so the list and the two row constants must change
    // together. Columns 1, 4 and 7 belong to the first three groups; the fourth has its own
    // letters below.
    for (int row = kFirstAddressRow; row <= kLastAddressRow; ++row)
        for (int col : {1, 4, 7}) at(row, col) = addresses[row - kFirstAddressRow];
    at(2, 0) = "G00";
    at(10, 0) = "G80";
    const std::string_view modal[] = {"G00", "G17", "G90", "G98", "G54", "G21", "G40",
                                      "G49", "G80", "G94", "G15", "G50", "G69"};
    // The fourth group's codes start one row lower than its letters: rows 3 to 15 of column 9,
    // against rows 2 to 7 of column 10.
    for (int n = 0; n < 13; ++n) at(3 + n, 9) = modal[n];
    const std::string_view modalAddresses[] = {"F", "M", "S", "T", "H", "D"};
    for (int n = 0; n < 6; ++n) at(2 + n, 10) = modalAddresses[n];
    return table;
}

constexpr CaptionTable kEnglishCaptions = MakeCaptions("[RELATIVE]", "[ABSOLUT]", "[MACHINE]", "[DIS.TO GO]");
constexpr CaptionTable kChineseCaptions = MakeCaptions("[相对坐标]", "[绝对坐标]", "[机械坐标]", "[余移动量]");
constexpr MdiTable kEnglishMdi = MakeMdiTable({"(CURRENT)", "(NEXT)", "(MDI)", "(Modal Data)"}, {"G", "Add.", "Data"});
constexpr MdiTable kChineseMdi =
    MakeMdiTable({"(现程序段)", "(次程序段)", "(MDI模态数据)", "(模态数据)"}, {"G指令", "地址", "数值"});

}  // namespace

const CaptionTable& CoordinateCaptions(bool english)
{
    return english ? kEnglishCaptions : kChineseCaptions;
}

const MdiTable& MdiGridTexts(bool english)
{
    return english ? kEnglishMdi : kChineseMdi;
}

}  // namespace vintrel
