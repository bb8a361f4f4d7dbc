#include "grid/list_paging.h"

namespace tarvisk {

namespace {

// Pages start every visibleRows - 1 rows, as paging down moves them: row
// m >= 1 is shown on page (m - 1) / (visibleRows - 1), row 0 on page 0.
// visibleRows is at least 2.
int PageOf(int row, int visibleRows)
{
    if (row <= 0) return 0;
    return (row - 1) / (visibleRows - 1);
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
    if (row == at.topRow || row < 0 || visibleRows < 2 || rowHeight < 1) return at;
    // Nothing moves while the row is among the rows shown; otherwise the
    // grid goes to the page that shows it.
    const int firstShown = at.scrollOffset / rowHeight;
    if (row >= firstShown && row < firstShown + visibleRows) return at;
    at.scrollOffset = PageOf(row, visibleRows) * (visibleRows - 1) * rowHeight;
    at.topRow = row;
    return at;
}

}  // namespace tarvisk
