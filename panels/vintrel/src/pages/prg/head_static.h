#pragma once
// vintrel::CHeadStatic: the memory header above the program directory: the
// version line, the stored and free program counts and the fixed memory
// figures, in Chinese whatever the language. Four rows of cells laid out
// from the client size; it draws only the texts, on its background colour.
// The font stays the owner's. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

namespace vintrel {

// The header's version line: the imitated control and its build date.
QString VersionLine();

class CHeadStatic : public QWidget {
public:
    enum Format : int { kLeft = 0, kCentre = 1, kRight = 2 };

    struct HeadCell {
        int format = kLeft;
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        QString text;
    };

    // The program slots of the memory: free slots are this less the stored.
    static constexpr int kProgramSlots = 144;

    explicit CHeadStatic(QWidget* parent = nullptr);

    void SetDisplayFont(const QFont* font) { m_font = font; }
    void SetColors(COLORREF background, COLORREF text);
    // The four rows from the current client size (replacing any before).
    void BuildCells();
    // Redraws the cell; a cell the row does not have changes nothing.
    void SetCellText(int row, int cell, const QString& text);
    // Empty outside the rows.
    QString CellText(int row, int cell) const;
    const std::vector<std::vector<HeadCell>>& Rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QFont* m_font = nullptr;
    COLORREF m_backColor = RGB(0, 0, 0);
    COLORREF m_textColor = RGB(250, 250, 250);
    std::vector<std::vector<HeadCell>> m_rows;
};

}  // namespace vintrel
