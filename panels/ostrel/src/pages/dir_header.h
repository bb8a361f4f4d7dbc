#pragma once
// CHeadStatic: the fixed table above the program directory: how many
// programs are stored and how many more fit, beside a memory figure in
// characters. The page fills the cells once (InitCells, after the control has
// its final size) and afterwards writes only the two program counts; the
// memory column never changes. Each text is drawn on the background colour;
// around the texts the page's own background shows. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

struct HeadCell {
    UINT format = 0;  // DrawText flags: DT_CENTER or DT_LEFT
    RECT rect{0, 0, 0, 0};
    QString text;
};

class CHeadStatic : public QWidget {
public:
    static constexpr int kRowCount = 3;
    // The programs the memory holds; the free count is what is left of it.
    static constexpr int kProgramCapacity = 144;

    explicit CHeadStatic(QWidget* parent = nullptr);

    void SetColors(COLORREF background, COLORREF text);
    // Appends the cells of the three rows, laid out on the client rectangle.
    void InitCells();
    // Cell 1 of row: its text replaced and repainted at once. Nothing for a
    // row or cell that does not exist.
    void SetCellText(const QString& text, int row);
    // The used-programs and free-programs cells; the free count never shows
    // below 0.
    void ShowProgramCounts(int used);

    const std::vector<HeadCell>& Row(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }
    const QFont& Font() const { return m_font; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_backColor = RGB(192, 192, 192);
    COLORREF m_textColor = RGB(0, 0, 0);
    QFont m_font;
    std::array<std::vector<HeadCell>, kRowCount> m_rows;
};
