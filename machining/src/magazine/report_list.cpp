/*
 * Presents a tree widget as a flat list and turns mouse presses into row numbers for two optional
 * callbacks. A press goes through Qt's own handling first, then RowAt finds the row, and the
 * callback for the button runs last, so it already sees the new selection. PictureRect works
 * separately, asking the current style where a row's icon belongs.
 */
#include "magazine/report_list.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace magazine {

ReportList::ReportList(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    header()->setSectionsMovable(true);
    header()->setStretchLastSection(false);
    // Grid lines between the cells, as a report list draws them. An item
    // style of its own leaves the selection unpainted, with its text in the
    // highlighted-text colour on white: the selection is painted here too.
    setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid palette(midlight);"
                                 " border-bottom: 1px solid palette(midlight); }"
                                 " QTreeView::item:selected { background: palette(highlight);"
                                 " color: palette(highlighted-text); }"));
}

// The const_cast is needed only because indexOfTopLevelItem takes a non-const pointer; the item is
// not changed.
int ReportList::RowAt(QPoint at) const {
    const QTreeWidgetItem* item = itemAt(at);
    return item ? indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) : -1;
}

QRect ReportList::PictureRect(int row) const {
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item) return {};
    const QModelIndex index = indexFromItem(item, 0);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    // The style reserves room for a picture only when this flag is set; without it the rectangle
    // would come back empty.
    option.features |= QStyleOptionViewItem::HasDecoration;
    option.icon = item->icon(0);
    // The view's icon size stays invalid until someone sets it, hence the 16 by 16 fallback.
    option.decorationSize = iconSize().isValid() ? iconSize() : QSize(16, 16);
    return style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, this);
}

void ReportList::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    const int row = RowAt(at);
    // A press on the empty area drops the selection, and the callbacks still run with row -1.
    if (row < 0) clearSelection();
    if (event->button() == Qt::LeftButton && onClick) onClick(row, at);
    if (event->button() == Qt::RightButton && onRightClick) onRightClick(row, event->globalPosition().toPoint());
}

}  // namespace magazine
