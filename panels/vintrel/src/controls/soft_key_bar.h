#pragma once
// vintrel::CMainStatic: the line of five bracketed legends under the Vintrel
// screen. Fifteen cells at W*k/50 ("[", legend, "]" five times); each page
// writes its legends and highlights the legend of its active view (never the
// fifth). It only draws. The font stays the owner's. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <vector>

namespace vintrel {

class CMainStatic : public QWidget {
public:
    struct UpdateCell {
        RECT rect{};
        bool highlighted = false;
        QString text;
    };

    explicit CMainStatic(QWidget* parent = nullptr);

    void SetDisplayFont(const QFont* font) { m_font = font; }
    void SetColors(COLORREF background, COLORREF text);
    // Appends the fifteen cells from the current client size; call once after
    // the bar is placed.
    void BuildCells();
    // Legends 1-5 (cells 1, 4, 7, 10, 13); redraws at once. Nothing before
    // BuildCells.
    void SetLabels(const QString& label1, const QString& label2, const QString& label3, const QString& label4,
                   const QString& label5);
    // Legends 1-4 take the flags; legend 5 is always cleared.
    void SetHighlights(unsigned char key1, unsigned char key2, unsigned char key3, unsigned char key4);

    const std::vector<UpdateCell>& Cells() const { return m_cells; }
    // Legend k (1-5); empty before BuildCells or outside 1-5.
    QString Label(int k) const;
    bool IsHighlighted(int k) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QFont* m_font = nullptr;
    COLORREF m_backColor;
    COLORREF m_textColor = 0;
    COLORREF m_highlightBack;
    COLORREF m_highlightText;
    std::vector<UpdateCell> m_cells;
};

}  // namespace vintrel
