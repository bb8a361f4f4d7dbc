#pragma once
// ReportList: the report-style list the screens' tables are built on (what
// the list controls derive from). A table model of text cells, shown by a
// QTableView that paints every cell through PaintCell, with a fixed row
// height, no grid of its own, both scroll bars hidden and the mouse
// swallowed: the owning page moves the cursor with keys. Row selection and
// the focused row are the list's own flags, shown only by PaintCell.
// ReportHeader is the matching column header, also deaf to the mouse.
// GUI thread only.
#include <platform/wintypes.h>

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QTableView>

#include <vector>

// Column formats (also the header's alignment flags): left, right, centre.
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;
constexpr int HDF_LEFT = LVCFMT_LEFT;
constexpr int HDF_RIGHT = LVCFMT_RIGHT;
constexpr int HDF_CENTER = LVCFMT_CENTER;
constexpr DWORD LVS_EX_FULLROWSELECT = 0x00000020;

namespace panelframe {

// The DrawText alignment of a column format.
UINT AlignmentOfFormat(int format);

// Header data: the heading (display role) and the column format (user role).
class ReportListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // index past the end appends; returns the index used.
    int InsertColumn(int index, const QString& heading, int format);
    int InsertRow(int index, const QString& text);
    // False outside the rows.
    bool DeleteRow(int row);
    void DeleteAllRows();
    bool SetText(int row, int column, const QString& text);
    QString Text(int row, int column) const;
    // -1 outside the columns.
    int Format(int column) const;
    QString Heading(int column) const;

private:
    struct Column {
        QString heading;
        int format = LVCFMT_LEFT;
    };
    std::vector<Column> m_columns;
    std::vector<std::vector<QString>> m_rows;
};

class ReportHeader : public QHeaderView {
public:
    explicit ReportHeader(QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};

class ReportList : public QTableView {
public:
    explicit ReportList(QWidget* parent = nullptr);
    ~ReportList() override;

    // The list operations the pages use.
    int InsertColumn(int index, const QString& heading, int format = LVCFMT_LEFT, int width = 60);
    int InsertItem(int index, const QString& text);
    // The rows after it move up; false outside the list.
    bool DeleteItem(int row);
    void DeleteAllItems();
    bool SetItemText(int row, int column, const QString& text);
    QString GetItemText(int row, int column) const;
    int GetItemCount() const;
    int GetColumnCount() const;
    int GetColumnFormat(int column) const { return m_model.Format(column); }

    bool IsRowSelected(int row) const;
    void SetRowSelected(int row, bool selected);
    int FocusedRow() const { return m_focusedRow; }
    void SetFocusedRow(int row) { m_focusedRow = row; }
    // Selects and focuses row (alone), without scrolling; nothing for a row
    // outside the list.
    void SelectAndFocus(int row);
    void EnsureVisible(int row);
    // The topmost row in view; 0 for an empty list.
    int GetTopIndex() const;
    int RowHeight() const { return m_rowHeight; }
    // Rectangle of a cell in viewport coordinates.
    QRect CellRect(int row, int column) const;
    // Paints the list at once (the screens' immediate redraw).
    void RedrawNow();

protected:
    void SetRowHeightPixels(int pixels);
    // Both bars hidden unless show is set.
    void ShowScrollBars(bool show, int bars);
    ReportListModel& Model() { return m_model; }
    const ReportListModel& Model() const { return m_model; }

    // Everything the list shows goes through these two.
    virtual void PaintCell(QPainter& painter, const QRect& cell, int row, int column) = 0;
    virtual COLORREF EmptyAreaColor() const = 0;
    // After the cells: anything drawn across a whole visible row.
    virtual void PaintRowOverlay(QPainter& painter, const QRect& row, int index);
    // A row was inserted at index (the rows after it moved down).
    virtual void RowInserted(int index);
    // The whole row in viewport coordinates.
    QRect RowRect(int row) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    class Delegate;
    ReportListModel m_model;
    std::vector<bool> m_selected;
    int m_focusedRow = -1;
    int m_rowHeight = 15;
};

}  // namespace panelframe
