#pragma once
// The paging of a scrolling text grid, apart from the grid: where its top row
// and pixel offset go on page up, page down and a jump to a row. Pages
// overlap by one row, so a page down shows the previous page's last row at
// the top again.
namespace tarvisk {

struct ListScroll {
    int topRow = 0;
    int scrollOffset = 0;
    bool operator==(const ListScroll&) const = default;
};

// Each returns the position unchanged where the key has nowhere to go, and
// also for a grid with no visible row.
ListScroll PageUpOf(ListScroll at, int visibleRows, int rowHeight);
ListScroll PageDownOf(ListScroll at, int rows, int visibleRows, int rowHeight);
ListScroll ScrollToRowOf(ListScroll at, int row, int visibleRows, int rowHeight);

}  // namespace tarvisk
