// The position page's paint: the panels of the view shown, the load meter of
// COORDI, the program list of SEARCH and, over every view, the status panel.
#include "pages/page_pos.h"
#include "plugin/language.h"

#include "plugin/layout_metrics.h"
#include "system/tarvisk_sys.h"

#include <panelframe/gdi.h>
#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <controllor/con.h>

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

using panelframe::ToQColor;

namespace {

constexpr COLORREF kHeadingColour = 0x00E1FF;
constexpr COLORREF kMeterBarColour = 0xC800C8;

// Text with its top-left corner at (x, y), as a fixed screen writes it.
void TextAt(QPainter& dc, int x, int y, const QString& text)
{
    dc.drawText(x, y + dc.fontMetrics().ascent(), text);
}

}  // namespace

void CPagePos::paintEvent(QPaintEvent*)
{
    QPixmap buffer(size());
    buffer.fill(Qt::black);
    {
        QPainter dc(&buffer);
        PaintPage(dc);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

void CPagePos::PaintPage(QPainter& dc) const
{
    switch (view) {
    case kPositionView:
        programView.Paint(dc);
        largePanel.Draw(dc);
        break;
    case kCoordinateView:
        programView.Paint(dc);
        mainPanel.Draw(dc);
        PaintMeter(dc);
        break;
    case kCommandView:
        programView.Paint(dc);
        workPanel.Draw(dc);
        break;
    case kSearchView: {
        dc.save();
        if (owner_ != nullptr) dc.setFont(owner_->MenuFont());
        dc.setPen(ToQColor(kHeadingColour));
        const bool english = tarvisk::EnglishTexts();
        QRect heading(8, 45, 92, 20);
        platform::qt::drawText(dc, english ? QStringLiteral("[PROGRAM]") : QStringLiteral("[程序一览]"), heading,
                               DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        dc.restore();
        programList.Draw(dc);
        break;
    }
    default: break;
    }
    statusPanel.Draw(dc);
}

void CPagePos::PaintMeter(QPainter& dc) const
{
    dc.save();
    if (owner_ != nullptr) dc.setFont(owner_->TitleFont());
    dc.setPen(Qt::white);
    const int row = LayoutMetrics().lineHeight;
    const int width = meterRect_.right - meterRect_.left;
    const int scaleLeft = static_cast<int>(0.15 * width);
    const int hundredLeft = meterRect_.right - 4 * dc.fontMetrics().averageCharWidth();
    // Two gauges, spindle and Z, each a scale line over a bar; they show no
    // load.
    for (int gauge = 0; gauge < 2; ++gauge) {
        const int top = meterRect_.top + 2 * row * gauge;
        TextAt(dc, meterRect_.left, top, gauge == 0 ? QStringLiteral("SP") : QStringLiteral("Z"));
        TextAt(dc, scaleLeft, top, QStringLiteral("0"));
        TextAt(dc, meterRect_.right / 2 + 5, top, QStringLiteral("50"));
        TextAt(dc, hundredLeft, top, QStringLiteral("100"));
        dc.fillRect(QRect(scaleLeft, top + row, meterRect_.right - scaleLeft, row), ToQColor(kMeterBarColour));
        TextAt(dc, meterRect_.left, top + row, QStringLiteral("0%"));
    }
    dc.restore();
}
