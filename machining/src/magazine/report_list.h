#pragma once
// A list in report style for the magazine dialog: full-row selection, grid
// lines, several rows selectable, movable columns, and the row a mouse click
// hit (-1 for the empty area) handed to the dialog, which works with the
// last clicked row rather than the selection.
#include <QPoint>
#include <QRect>
#include <QTreeWidget>

#include <functional>

namespace magazine {

class ReportList : public QTreeWidget {
public:
    explicit ReportList(QWidget* parent);

    // Left click: the row hit and the position in the viewport.
    std::function<void(int row, QPoint at)> onClick;
    // Right click: the row hit and the position on the screen.
    std::function<void(int row, QPoint screenAt)> onRightClick;

    // Where the row's picture is drawn, in viewport coordinates (empty for
    // a row that does not exist).
    QRect PictureRect(int row) const;
    // The row at a viewport position, -1 for none.
    int RowAt(QPoint at) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace magazine
