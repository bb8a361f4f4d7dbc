/*
 * Draws a four-row block of label and value texts whose cell rectangles are worked out once from
 * the widget's size and then kept. BuildCells must run before SetCellText, which ignores cells
 * that do not exist, and again after a resize, since painting uses the stored rectangles.
 * Rebuilding also puts back the initial texts, so the program counts have to be written again
 * afterwards. SetCellText changes one stored text and requests a repaint of that cell alone;
 * paintEvent then draws from the stored cells.
 */
#include "pages/prg/head_static.h"

#include "vintrel_build_date.h"

#include <QPainter>

namespace vintrel {

namespace {

// A COLORREF keeps red in its lowest byte, the reverse of Qt's packed colours, so the channels are
// taken out one by one.
QColor ColourOf(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Any value other than kCentre and kRight falls back to left.
Qt::Alignment AlignmentOf(int format)
{
    const Qt::Alignment vertical = Qt::AlignVCenter;
    if (format == CHeadStatic::kCentre) return Qt::AlignHCenter | vertical;
    if (format == CHeadStatic::kRight) return Qt::AlignRight | vertical;
    return Qt::AlignLeft | vertical;
}

}  // namespace

QString VersionLine()
{
    // QStringLiteral needs a string literal, so VINTREL_BUILD_DATE must expand to a quoted text.
    return QStringLiteral("VINTREL SIMULATED CONTROL ") + QStringLiteral(VINTREL_BUILD_DATE);
}

CHeadStatic::CHeadStatic(QWidget* parent) : QWidget(parent)
{
    // paintEvent covers only the glyph areas, so Qt must not assume that every pixel is repainted;
    // otherwise old content could show between the texts.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CHeadStatic::SetColors(COLORREF background, COLORREF text)
{
    m_backColor = background;
    m_textColor = text;
    update();
}

void CHeadStatic::BuildCells()
{
    const int w = width();
    const int h = height();
    // Right and bottom are exclusive: neighbours share an edge value, so rounding leaves no gap.
    // At a width of 400 the second row is cut at 133, 200 and 300.
    const auto cell = [](int format, int left, int top, int right, int bottom, const QString& text) {
        return HeadCell{format, left, top, right, bottom, text};
    };
    m_rows.clear();
    m_rows.push_back({cell(kLeft, 0, 0, w / 3, h / 4, QStringLiteral("系统版本号:")),
                      cell(kLeft, w / 3, 0, w, h / 4, VersionLine())});
    // The two empty cells, 1 and 3 of this row, are filled by CVintrelPrg::UpdateProgramCounts.
    m_rows.push_back({cell(kLeft, 0, h / 4, w / 3, h / 2, QStringLiteral("已存程序数:")),
                      cell(kRight, w / 3, h / 4, w / 2, h / 2, QString()),
                      cell(kCentre, w / 2, h / 4, 3 * w / 4, h / 2, QStringLiteral("剩余:")),
                      cell(kRight, 3 * w / 4, h / 4, w, h / 2, QString())});
    m_rows.push_back({cell(kLeft, 0, h / 2, w / 3, 3 * h / 4, QStringLiteral("已用存储量：")),
                      cell(kRight, w / 3, h / 2, w / 2, 3 * h / 4, QStringLiteral("126192")),
                      cell(kCentre, w / 2, h / 2, 3 * w / 4, 3 * h / 4, QStringLiteral("剩余:")),
                      cell(kRight, 3 * w / 4, h / 2, w, 3 * h / 4, QStringLiteral("398128"))});
    m_rows.push_back({cell(kLeft, 0, 3 * h / 4, w, h, QStringLiteral("程序目录表:"))});
    update();
}

void CHeadStatic::SetCellText(int row, int cell, const QString& text)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return;
    auto& cells = m_rows[static_cast<std::size_t>(row)];
    if (cell < 0 || cell >= static_cast<int>(cells.size())) return;
    HeadCell& target = cells[static_cast<std::size_t>(cell)];
    target.text = text;
    // A QRect made from two points includes the second one, hence the -1 on the exclusive edges;
    // paintEvent does the same.
    update(QRect(QPoint(target.left, target.top), QPoint(target.right - 1, target.bottom - 1)));
}

QString CHeadStatic::CellText(int row, int cell) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return {};
    const auto& cells = m_rows[static_cast<std::size_t>(row)];
    if (cell < 0 || cell >= static_cast<int>(cells.size())) return {};
    return cells[static_cast<std::size_t>(cell)].text;
}

void CHeadStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_font != nullptr) painter.setFont(*m_font);
    // The glyphs sit on the header's background colour; no area is filled.
    painter.setBackgroundMode(Qt::OpaqueMode);
    // With the opaque background mode this brush is what drawText puts behind the glyphs.
    painter.setBackground(ColourOf(m_backColor));
    painter.setPen(ColourOf(m_textColor));
    for (const auto& row : m_rows)
        for (const HeadCell& cell : row)
            painter.drawText(QRect(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1)),
                             static_cast<int>(AlignmentOf(cell.format)), cell.text);
}

}  // namespace vintrel
