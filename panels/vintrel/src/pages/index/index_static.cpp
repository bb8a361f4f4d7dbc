/*
 * Draws the index page's fixed table of key names, switch states and mode names. BuildCells cuts
 * the widget's current size into cells and stores them with their texts in m_rows; Render paints
 * those cells into an image, which paintEvent copies to the widget. Cells do not follow a resize,
 * so BuildCells has to run again after one; before its first run Render gives plain background.
 */
#include "pages/index/index_static.h"

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

namespace {

constexpr int kSwitchRows = 8;

struct IndexLine {
    const char* label;
    const char* state;
};

// The spaces line the key names up as the screen has them.
constexpr IndexLine kLines[IndexStatic::kRows] = {
    {"操作方式(F12):", "录入方式"},
    {"单程序段  (F3):", "◆关 开"},
    {"回零开关  (F4):", "◆关 开"},
    {"空运行      (F5):", "◆关 开"},
    {"程序选跳(键1):", "◆关 开"},
    {"内外卡盘(键2):", "◆关 开"},
    {"辅助锁住(键3):", "◆关 开"},
    {"程序保护(键4):", "◆内 外"},
    {"", nullptr},
    {"录入 自动 编辑 单步/手轮 手动 手轮 示教", nullptr},
    {"", nullptr},
};

}  // namespace

IndexStatic::IndexStatic(QWidget* parent) : QWidget(parent) {}

void IndexStatic::SetColors(COLORREF background, COLORREF text)
{
    m_backColor = background;
    m_textColor = text;
    update();
}

void IndexStatic::BuildCells()
{
    const int width = this->width();
    const int height = this->height();
    const int split = 3 * width / 5;
    m_rows.assign(kRows, {});
    for (int row = 0; row < kRows; ++row) {
        // Multiplying before dividing spreads the remainder and makes each bottom the next row's
        // top: at height 280, row 0 is 0-25, row 1 is 25-50 and row 10 is 254-280.
        const int top = row * height / kRows;
        const int bottom = (row + 1) * height / kRows;
        std::vector<IndexCell>& cells = m_rows[static_cast<std::size_t>(row)];
        if (row < kSwitchRows) {
            cells.push_back({0, top, split, bottom, QString::fromUtf8(kLines[row].label)});
            cells.push_back({split, top, width, bottom, QString::fromUtf8(kLines[row].state)});
        } else {
            cells.push_back({0, top, width, bottom, QString::fromUtf8(kLines[row].label)});
        }
    }
    update();
}

QImage IndexStatic::Render() const
{
    // A zero-sized QImage is null and cannot be painted on, hence at least 1 x 1.
    QImage image(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(panelframe::ToQColor(m_backColor));
    QPainter painter(&image);
    if (m_font != nullptr) painter.setFont(*m_font);
    painter.setPen(panelframe::ToQColor(m_textColor));
    for (const std::vector<IndexCell>& row : m_rows)
        for (const IndexCell& cell : row) {
            // QRect's corner points are inclusive, while right and bottom are exclusive: a cell
            // from 0 to 240 covers pixels 0 to 239.
            QRect rect(QPoint(cell.left, cell.top), QPoint(cell.right - 1, cell.bottom - 1));
            painter.fillRect(rect, panelframe::ToQColor(m_backColor));
            platform::qt::drawText(painter, cell.text, rect, DT_CENTER | DT_TOP);
        }
    return image;
}

void IndexStatic::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
