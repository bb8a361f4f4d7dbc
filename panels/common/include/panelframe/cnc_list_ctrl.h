#pragma once
// CCNCListCtrl: the display-only table of the imitated screens (alarm and
// message lists, offset tables, folder lists). One cell of the focused row
// is current and highlighted instead of the whole row (unless full-row
// highlighting is on); every column takes the alignment of column 1. Its
// header CCNCHeaderCtrl paints the captions in the list's colours. The page
// moves the current cell with keys; the mouse does nothing. The list font is
// a copy; the header font is the caller's. GUI thread only.
#include <panelframe/report_list.h>

#include <platform/wintypes.h>

#include <QFont>

class CCNCHeaderCtrl : public panelframe::ReportHeader {
public:
    explicit CCNCHeaderCtrl(QWidget* parent = nullptr);

    void SetColors(COLORREF text, COLORREF background);

    // Only the first column's caption, across the whole header.
    bool m_singleCaption = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_backColor = RGB(192, 192, 192);
    COLORREF m_textColor = RGB(0, 0, 0);
};

class CCNCListCtrl : public panelframe::ReportList {
public:
    explicit CCNCListCtrl(QWidget* parent = nullptr);
    ~CCNCListCtrl() override;

    void SetColors(COLORREF text, COLORREF background, COLORREF highlightText, COLORREF highlightBackground,
                   COLORREF headerBackground, COLORREF headerText);
    // Rows get a copy of the font; the header gets the font itself.
    void SetListFont(const QFont* font);
    void SetRowHeight(int pixels);
    // The bars stay disabled and hidden.
    void EnableFlatScrollBars();
    // Kept for every later resize: show flag and which bars (0 horizontal,
    // 1 vertical, 3 both).
    void SetScrollBarShow(const int* show, const int* bars);
    void SetFullRowHighlight(bool on) { m_fullRow = on; }
    void SetFirstColumnHighlight(bool on) { m_firstColumnHighlight = on; }
    int GetCurrentRow() const { return m_currentRow; }
    int GetCurrentColumn() const { return m_currentColumn; }
    // One row up / down, as the list's own arrow keys move it.
    int MoveUp();
    int MoveDown();

    CCNCHeaderCtrl& Header() { return *m_header; }

protected:
    // Called before column 0's text is drawn; draws nothing here.
    virtual void DrawItemPrefix(QPainter& painter, int* row, const QRect& label);
    void PaintCell(QPainter& painter, const QRect& cell, int row, int column) override;
    COLORREF EmptyAreaColor() const override { return m_backColor; }
    void resizeEvent(QResizeEvent* event) override;
    void MoveTo(int row);

    int m_currentRow = 0;
    int m_currentColumn = 0;

private:
    CCNCHeaderCtrl* m_header;  // owned by the view
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_backColor = RGB(255, 255, 255);
    COLORREF m_highlightText = RGB(255, 255, 255);
    COLORREF m_highlightBack = RGB(0, 0, 128);
    QFont m_listFont;
    bool m_hasListFont = false;
    bool m_firstColumnHighlight = true;
    bool m_showScrollBars = false;
    bool m_fullRow = false;
    int m_scrollBars = 3;
};

// The work-coordinate tables: value columns 2 and 6, paging by six rows.
class CCustomListCtrl : public CCNCListCtrl {
public:
    using CCNCListCtrl::CCNCListCtrl;

    void SetCurrentRow(int row) { m_currentRow = row; }
    void SetCurrentColumn(int column) { m_currentColumn = column; }
    int PageCount() const { return m_pageCount; }

    virtual int KeyUp();
    virtual int KeyDown();
    virtual int KeyLeft();
    virtual int KeyRight();
    virtual int PageUp();
    virtual int PageDown();

private:
    void ScrollRows(int rows);
    int m_pageCount = 0;
};

// The turning variant: no paging, and the cursor kept out of a few cells.
class CCustomListCtrlT : public CCustomListCtrl {
public:
    using CCustomListCtrl::CCustomListCtrl;

    int KeyDown() override;
    int KeyRight() override;
    int PageUp() override;
    int PageDown() override;
};
