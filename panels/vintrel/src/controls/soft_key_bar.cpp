/*
 * Lays out and paints a row of five bracketed legends. BuildCells fixes the rectangles and
 * brackets from the size at that moment; the label and highlight setters then change only the
 * legend cells among them, and paintEvent draws whatever the cells hold. Until the cells exist the
 * setters do nothing and only the background is painted.
 */
#include "controls/soft_key_bar.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

namespace vintrel {

namespace {

// Legend k (1-5) is cell 3k - 2.
int LegendCell(int k) { return 3 * k - 2; }

}  // namespace

CMainStatic::CMainStatic(QWidget* parent)
    : QWidget(parent), m_backColor(RGB(192, 192, 192)), m_highlightBack(0x00FAFAFA), m_highlightText(0x00C9A133)
{
    // Qt then does not erase the background first, so paintEvent must cover the whole client area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CMainStatic::SetColors(COLORREF background, COLORREF text)
{
    m_backColor = background;
    m_textColor = text;
    update();
}

void CMainStatic::BuildCells()
{
    const int w = width();
    const int h = height();
    // Multiplying before dividing keeps the rounding error under one pixel, and neighbours share
    // an edge, so no gaps appear. At width 640 the first group has edges 0, 12, 115 and 128, and
    // edge 50 is exactly the width.
    auto edge = [w](int k) { return w * k / 50; };
    for (int group = 0; group < 5; ++group) {
        const int base = group * 10;
        const std::array<std::pair<int, int>, 3> spans{
            {{edge(base), edge(base + 1)}, {edge(base + 1), edge(base + 9)}, {edge(base + 9), edge(base + 10)}}};
        const std::array<const char*, 3> texts{"[", "", "]"};
        for (std::size_t i = 0; i < spans.size(); ++i) {
            UpdateCell cell;
            cell.rect = RECT{spans[i].first, 0, spans[i].second, h};
            cell.text = QString::fromLatin1(texts[i]);
            // Cells are appended, so a second call would add fifteen that the setters never reach,
            // painted over the first.
            m_cells.push_back(cell);
        }
    }
}

void CMainStatic::SetLabels(const QString& label1, const QString& label2, const QString& label3,
                            const QString& label4, const QString& label5)
{
    const std::array<const QString*, 5> labels{&label1, &label2, &label3, &label4, &label5};
    if (m_cells.size() < 15) return;
    for (int k = 1; k <= 5; ++k) m_cells[static_cast<std::size_t>(LegendCell(k))].text = *labels[static_cast<std::size_t>(k - 1)];
    repaint();
}

void CMainStatic::SetHighlights(unsigned char key1, unsigned char key2, unsigned char key3, unsigned char key4)
{
    if (m_cells.size() < 15) return;
    // The fixed 0 in fifth place clears that legend on each call.
    const std::array<unsigned char, 5> flags{key1, key2, key3, key4, 0};
    for (int k = 1; k <= 5; ++k)
        m_cells[static_cast<std::size_t>(LegendCell(k))].highlighted = flags[static_cast<std::size_t>(k - 1)] != 0;
    repaint();
}

QString CMainStatic::Label(int k) const
{
    if (k < 1 || k > 5 || m_cells.size() < 15) return {};
    return m_cells[static_cast<std::size_t>(LegendCell(k))].text;
}

bool CMainStatic::IsHighlighted(int k) const
{
    if (k < 1 || k > 5 || m_cells.size() < 15) return false;
    return m_cells[static_cast<std::size_t>(LegendCell(k))].highlighted;
}

void CMainStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), panelframe::ToQColor(m_backColor));
    if (m_font != nullptr) painter.setFont(*m_font);
    for (const UpdateCell& cell : m_cells) {
        // Built from width and height because RECT's right and bottom lie just outside the cell,
        // while QRect's corner form would include them.
        QRect box(cell.rect.left, cell.rect.top, cell.rect.right - cell.rect.left, cell.rect.bottom - cell.rect.top);
        painter.fillRect(box, panelframe::ToQColor(cell.highlighted ? m_highlightBack : m_backColor));
        painter.setPen(panelframe::ToQColor(cell.highlighted ? m_highlightText : m_textColor));
        platform::qt::drawText(painter, cell.text, box, DT_CENTER | DT_TOP | DT_SINGLELINE);
    }
}

}  // namespace vintrel
