/*
 * Keeps the pop-up lists as one constant table and works out where each opens. MakeLists builds
 * the table through two helpers that fill in the colours and anchor shared by each family of
 * lists. ListLayout builds it on first use and picks an entry by its enum value, and PlaceList
 * turns that entry's relative size into a screen rectangle.
 */
#include "softkeys/popup_lists.h"

#include <array>

namespace welmarc {

namespace {

// COLORREF stores its bytes as 0x00BBGGRR, so the high colour byte is blue, not red.
constexpr COLORREF kBlue = 0x00FF0000;
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kDisplayGrey = 0x00DCDCDC;

// The values after rows are positional: no background, text colour 0 (black), then the selection's
// background and text. They must follow the field order of PopupListLayout.
PopupListLayout SoftKeyList(PopupList list, MenuWindow window, ListAnchor anchor, double width, int rows,
                          std::vector<MenuItemSpec> items) {
    return PopupListLayout{list, window, anchor, width, rows, std::nullopt, 0, kBlue, kWhite, std::move(items)};
}

// These lists share one window and one anchor, so showing one replaces the contents of another;
// only the size and items differ.
PopupListLayout DisplayList(PopupList list, double width, int rows, std::vector<MenuItemSpec> items) {
    return PopupListLayout{list,         MenuWindow::Display, ListAnchor::RightOfInputLine, width, rows, kDisplayGrey, 0,
                         kBlue,        kWhite,              std::move(items)};
}

// The entries must stand in the order of PopupList, because ListLayout uses the enum value as the
// index; swapping two would open the wrong list. In each entry rows equals the number of items,
// and no command id is used twice. A new list needs an enumerator, an entry at the same position
// and a larger array size.
std::array<PopupListLayout, 8> MakeLists() {
    using A = ListAnchor;
    using L = PopupList;
    using W = MenuWindow;
    return {
        SoftKeyList(L::ProgramChoice, W::ProgramChoice, A::LeftOfCommandStrip, 0.45, 2,
                    {{QStringLiteral("磁盘程序F1"), 10026}, {QStringLiteral("正在编辑的程序F2"), 10027}}),
        SoftKeyList(L::FileManagement, W::FileManagement, A::RightOfCommandStrip, 0.4, 6,
                    {{QStringLiteral("新建目录F1"), 10028},
                     {QStringLiteral("更改文件名F2"), 10029},
                     {QStringLiteral("考贝文件F3"), 10030},
                     {QStringLiteral("删除文件F4"), 10031},
                     {QStringLiteral("映射网络盘F5"), 10032},
                     {QStringLiteral("断开网络盘F6"), 10033}}),
        SoftKeyList(L::EditProgram, W::EditProgram, A::RightOfCommandStrip, 0.4, 2,
                    {{QStringLiteral("磁盘程序F1"), 10034}, {QStringLiteral("当前通道正在加工的程序F2"), 10035}}),
        DisplayList(L::DisplayMenu, 0.3, 5,
                    {{QStringLiteral("显示模式F6"), 10000},
                     {QStringLiteral("显示值F7"), 10001},
                     {QStringLiteral("坐标系F8"), 10002},
                     {QStringLiteral("图形显示参数F9"), 10003},
                     {QStringLiteral("相对值零点F10"), 10004}}),
        DisplayList(L::DisplayMode, 0.45, 8,
                    {{QStringLiteral("正文F3"), 10005},
                     {QStringLiteral("大字符F4"), 10006},
                     {QStringLiteral("三维图形F5"), 10007},
                     {QStringLiteral("XY平面图形F6"), 10008},
                     {QStringLiteral("YZ平面图形F7"), 10009},
                     {QStringLiteral("ZX平面图形F8"), 10010},
                     {QStringLiteral("图形联合显示F9"), 10011},
                     {QStringLiteral("坐标值联合显示F10"), 10012}}),
        DisplayList(L::DisplayValue, 0.35, 6,
                    {{QStringLiteral("指令位置F5"), 10013},
                     {QStringLiteral("实际位置F6"), 10014},
                     {QStringLiteral("剩余进给F7"), 10015},
                     {QStringLiteral("跟踪误差F8"), 10016},
                     {QStringLiteral("负载电流F9"), 10017},
                     {QStringLiteral("补偿值F10"), 10018}}),
        DisplayList(L::CoordinateSystem, 0.35, 3,
                    {{QStringLiteral("机床坐标系F8"), 10019},
                     {QStringLiteral("工件坐标系F9"), 10020},
                     {QStringLiteral("相对坐标系F10"), 10021}}),
        DisplayList(L::GraphicsParameter, 0.4, 4,
                    {{QStringLiteral("手工输入数据F7"), 10022},
                     {QStringLiteral("实际尺寸F8"), 10023},
                     {QStringLiteral("缩小0.5倍F9"), 10024},
                     {QStringLiteral("放大0.5倍F10"), 10025}}),
    };
}

}  // namespace

const PopupListLayout& ListLayout(PopupList list) {
    // Built once, on the first call, so the returned reference stays valid for later use and
    // callers need not copy the layout.
    static const std::array<PopupListLayout, 8> lists = MakeLists();
    return lists[static_cast<size_t>(list)];
}

// The bottom edge is fixed and the height is taken off it, so more rows make the list grow
// upwards. With 2 rows of 20 and a strip bottom of 700, the top is 660. The width is truncated:
// 0.45 of 1024 is 460.8, giving 460.
RECT PlaceList(const PopupListLayout& layout, const RECT& commandStrip, const RECT& inputLine, int screenWidth,
               int rowHeight) {
    const int width = static_cast<int>(layout.widthOfScreen * screenWidth);
    const int height = layout.rows * rowHeight;
    switch (layout.anchor) {
    case ListAnchor::LeftOfCommandStrip:
        return RECT{commandStrip.left, commandStrip.bottom - height, commandStrip.left + width, commandStrip.bottom};
    case ListAnchor::RightOfCommandStrip:
        return RECT{commandStrip.right, commandStrip.bottom - height, commandStrip.right + width,
                    commandStrip.bottom};
    case ListAnchor::RightOfInputLine:
        // Here the right edge is fixed and the width extends to the left: 0.35 of 1024 gives 358,
        // so an input line ending at 800 puts the left edge at 442.
        return RECT{inputLine.right - width, inputLine.bottom - height, inputLine.right, inputLine.bottom};
    }
    // Reached only by a value outside the enumerators; the result is an empty rectangle at 0,0.
    return RECT{};
}

}  // namespace welmarc
