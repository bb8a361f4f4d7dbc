/*
 * A table that the user can't edit: a Qt model holds the columns and the rows of text, and a table
 * view draws them through its own hooks. Rows are added and removed through the view, which
 * changes the model first and then keeps its own selection flags and focused row in step; changing
 * the model directly would leave those behind. Qt's selection is switched off. Painting runs from
 * the background fill through the delegate, which hands cells to PaintCell, to a final overlay for
 * the visible rows. Mouse and wheel events are swallowed, so the list scrolls by calls such as
 * EnsureVisible.
 */
#include <panelframe/report_list.h>

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace panelframe {

// Centre is tested first, so a format with both bits set is centred; with neither bit it is
// left-aligned.
UINT AlignmentOfFormat(int format) {
    if (format & LVCFMT_CENTER) return DT_CENTER;
    if (format & LVCFMT_RIGHT) return DT_RIGHT;
    return DT_LEFT;
}

// ---- model

int ReportListModel::rowCount(const QModelIndex& parent) const {
    // Qt also asks for the children of a cell. A flat table has to answer 0 there, or the cells
    // would seem to hold tables of their own.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return Text(index.row(), index.column());
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::DisplayRole) return Heading(section);
    // The raw column format travels under the user role, so code that sees only the model can
    // still read it.
    if (role == Qt::UserRole) return Format(section);
    return {};
}

int ReportListModel::InsertColumn(int index, const QString& heading, int format) {
    // An index out of range is moved to the nearest end: with 3 columns, -1 inserts at 0 and 99 at
    // 3. Callers must go on with the returned place, not the one they passed.
    const int at = std::clamp(index, 0, static_cast<int>(m_columns.size()));
    beginInsertColumns({}, at, at);
    m_columns.insert(m_columns.begin() + at, Column{heading, format});
    // Existing rows get an empty cell at the same place, so their texts stay under their own
    // headings.
    for (auto& row : m_rows)
        if (static_cast<int>(row.size()) >= at) row.insert(row.begin() + at, QString());
    endInsertColumns();
    return at;
}

int ReportListModel::InsertRow(int index, const QString& text) {
    const int at = std::clamp(index, 0, static_cast<int>(m_rows.size()));
    beginInsertRows({}, at, at);
    // A new row has one cell per column, and only the first is filled. With no columns yet, the
    // text has nowhere to go and is not kept.
    std::vector<QString> cells(m_columns.size());
    if (!cells.empty()) cells[0] = text;
    m_rows.insert(m_rows.begin() + at, std::move(cells));
    endInsertRows();
    return at;
}

bool ReportListModel::DeleteRow(int row) {
    // The check comes before beginRemoveRows, because Qt must not be told of a removal that then
    // doesn't happen.
    if (row < 0 || row >= rowCount()) return false;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    return true;
}

void ReportListModel::DeleteAllRows() {
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

bool ReportListModel::SetText(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return false;
    auto& cells = m_rows[static_cast<size_t>(row)];
    // A row with fewer cells than there are columns is padded first, which keeps the write below
    // in range.
    if (cells.size() < m_columns.size()) cells.resize(m_columns.size());
    cells[static_cast<size_t>(column)] = text;
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed);
    return true;
}

QString ReportListModel::Text(int row, int column) const {
    // The upper column bound is the row's own cell count, tested below, so a short row reads as
    // empty text.
    if (row < 0 || row >= rowCount() || column < 0) return {};
    const auto& cells = m_rows[static_cast<size_t>(row)];
    return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : QString();
}

int ReportListModel::Format(int column) const {
    // -1 marks an unknown column, since 0 is a valid format.
    return column >= 0 && column < columnCount() ? m_columns[static_cast<size_t>(column)].format : -1;
}

QString ReportListModel::Heading(int column) const {
    return column >= 0 && column < columnCount() ? m_columns[static_cast<size_t>(column)].heading : QString();
}

// ---- header

ReportHeader::ReportHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setHighlightSections(false);
}

// The screens' headers never react to the mouse.
void ReportHeader::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ReportHeader::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ReportHeader::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void ReportHeader::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void ReportHeader::wheelEvent(QWheelEvent* event) { event->accept(); }

// ---- list

class ReportList::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(ReportList& list) : QStyledItemDelegate(&list), m_list(list) {}
    // The base class paint is not called: PaintCell draws the whole cell. Saving and restoring
    // keeps its pen, font or clip from leaking into the next cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        painter->save();
        m_list.PaintCell(*painter, option.rect, index.row(), index.column());
        painter->restore();
    }

private:
    ReportList& m_list;
};

ReportList::ReportList(QWidget* parent) : QTableView(parent), m_model(this) {
    setModel(&m_model);
    // The view doesn't take ownership of a delegate; this one is freed because the list is also
    // its QObject parent.
    setItemDelegate(new Delegate(*this));
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Without this, the style's minimum section size could keep small row heights from taking
    // effect.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(m_rowHeight);
    ShowScrollBars(false, 3);
}

ReportList::~ReportList() = default;

int ReportList::InsertColumn(int index, const QString& heading, int format, int width) {
    const int at = m_model.InsertColumn(index, heading, format);
    // The width goes to the returned place, as the model may have moved the index.
    setColumnWidth(at, width);
    return at;
}

int ReportList::InsertItem(int index, const QString& text) {
    const int at = m_model.InsertRow(index, text);
    // The flags use the place the model really chose. A focused row at or below it moves down with
    // its text: focus 2 becomes 3 after an insertion at 1. RowInserted runs last, so an override
    // finds model, flags and focus already in step.
    m_selected.insert(m_selected.begin() + at, false);
    if (m_focusedRow >= at) ++m_focusedRow;
    RowInserted(at);
    return at;
}

bool ReportList::DeleteItem(int row) {
    // The model checks the range, so the erase below is reached only with a valid row. Focus 3
    // becomes 2 when row 1 goes, and -1 when row 3 itself goes.
    if (!m_model.DeleteRow(row)) return false;
    m_selected.erase(m_selected.begin() + row);
    if (m_focusedRow == row)
        m_focusedRow = -1;
    else if (m_focusedRow > row)
        --m_focusedRow;
    return true;
}

void ReportList::DeleteAllItems() {
    m_model.DeleteAllRows();
    m_selected.clear();
    m_focusedRow = -1;
}

bool ReportList::SetItemText(int row, int column, const QString& text) { return m_model.SetText(row, column, text); }

QString ReportList::GetItemText(int row, int column) const { return m_model.Text(row, column); }

int ReportList::GetItemCount() const { return m_model.rowCount(); }

int ReportList::GetColumnCount() const { return m_model.columnCount(); }

bool ReportList::IsRowSelected(int row) const {
    return row >= 0 && row < static_cast<int>(m_selected.size()) && m_selected[static_cast<size_t>(row)];
}

// Only the flag changes here; no repaint is requested.
void ReportList::SetRowSelected(int row, bool selected) {
    if (row >= 0 && row < static_cast<int>(m_selected.size())) m_selected[static_cast<size_t>(row)] = selected;
}

// Leaves exactly one row selected. It neither scrolls nor repaints; EnsureVisible and RedrawNow do
// that.
void ReportList::SelectAndFocus(int row) {
    if (row < 0 || row >= GetItemCount()) return;
    std::fill(m_selected.begin(), m_selected.end(), false);
    m_selected[static_cast<size_t>(row)] = true;
    m_focusedRow = row;
}

void ReportList::EnsureVisible(int row) {
    if (row >= 0 && row < GetItemCount()) scrollTo(m_model.index(row, 0), QAbstractItemView::EnsureVisible);
}

int ReportList::GetTopIndex() const {
    const int row = rowAt(0);
    // rowAt gives -1 when no row lies at the top edge, as in an empty list; 0 lets loops start
    // from the result without a check.
    return row < 0 ? 0 : row;
}

QRect ReportList::CellRect(int row, int column) const { return visualRect(m_model.index(row, column)); }

void ReportList::RedrawNow() { viewport()->repaint(); }

void ReportList::SetRowHeightPixels(int pixels) {
    // The default height serves rows added later; the loop sets those already present.
    m_rowHeight = pixels;
    verticalHeader()->setDefaultSectionSize(pixels);
    for (int row = 0; row < GetItemCount(); ++row) verticalHeader()->resizeSection(row, pixels);
}

// bars is 0 for the horizontal bar, 1 for the vertical and 3 for both; other values change
// nothing.
void ReportList::ShowScrollBars(bool show, int bars) {
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (bars == 0 || bars == 3) setHorizontalScrollBarPolicy(policy);
    if (bars == 1 || bars == 3) setVerticalScrollBarPolicy(policy);
}

void ReportList::paintEvent(QPaintEvent* event) {
    {
        // This painter lives in its own block because Qt allows one active painter per device, and
        // the base class opens another on the same viewport.
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), ToQColor(EmptyAreaColor()));
    }
    QTableView::paintEvent(event);
    QPainter painter(viewport());
    const int first = GetTopIndex();
    for (int row = first; row < GetItemCount(); ++row) {
        const QRect bounds = RowRect(row);
        // Rows run downwards, so the first one starting below the viewport ends the loop.
        if (bounds.top() >= viewport()->height()) break;
        painter.save();
        PaintRowOverlay(painter, bounds, row);
        painter.restore();
    }
}

void ReportList::PaintRowOverlay(QPainter&, const QRect&, int) {}

void ReportList::RowInserted(int) {}

// Spans all columns, from the left edge of the first to the right edge of the last, in viewport
// coordinates: widths 100 and 50, unscrolled, give x from 0 to 150.
QRect ReportList::RowRect(int row) const {
    const int columns = GetColumnCount();
    if (columns == 0) return {};
    const int left = columnViewportPosition(0);
    const int right = columnViewportPosition(columns - 1) + columnWidth(columns - 1);
    return QRect(left, rowViewportPosition(row), right - left, rowHeight(row));
}

// Clicks and the wheel move nothing: the page drives the cursor.
void ReportList::mousePressEvent(QMouseEvent* event) { event->accept(); }
void ReportList::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }
void ReportList::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }
void ReportList::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
void ReportList::wheelEvent(QWheelEvent* event) { event->accept(); }

}  // namespace panelframe
