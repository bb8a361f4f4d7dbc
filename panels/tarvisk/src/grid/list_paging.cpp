#include "grid/list_paging.h"

namespace tarvisk {

namespace {

// Row m lies on page ceil(m / visible) - 1; row 0 on page 0.
int PageOf(int row, int visibleRows)
{
    if (row <= 0) return 0;
    return (row + visibleRows - 1) / visibleRows - 1;
}

}  // namespace

ListScroll PageUpOf(ListScroll at, int visibleRows, int rowHeight)
{
    if (at.topRow == 0 || visibleRows < 1 || rowHeight < 1) return at;
    if (visibleRows < at.scrollOffset / rowHeight) {
        at.topRow -= visibleRows - 1;
        at.scrollOffset -= rowHeight * (visibleRows - 1);
    } else {
        at.topRow = 0;
        at.scrollOffset %= rowHeight;
    }
    return at;
}

ListScroll PageDownOf(ListScroll at, int rows, int visibleRows, int rowHeight)
{
    if (visibleRows < 1 || rows - at.topRow < visibleRows) return at;
    at.scrollOffset += (visibleRows - 1) * rowHeight;
    at.topRow += visibleRows - 1;
    return at;
}

ListScroll ScrollToRowOf(ListScroll at, int row, int visibleRows, int rowHeight)
{
    if (row == at.topRow || visibleRows < 1) return at;
    const int pages = PageOf(at.topRow, visibleRows) - PageOf(row, visibleRows);
    if (pages == 0) return at;
    at.scrollOffset -= pages * (visibleRows - 1) * rowHeight;
    at.topRow = row;
    return at;
}

}  // namespace tarvisk
