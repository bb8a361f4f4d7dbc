// The Vintrel window's own drawing: the background picture and the captions
// over the power, cycle and knob controls.
#include "system/panel_texts.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QImage>
#include <QPainter>

std::vector<CVintrelSYS::PaintedCaption> CVintrelSYS::PaintedCaptions() const
{
    const bool english = vintrel::EnglishTexts();
    // In the order of PanelCaption's k: the position in this list selects the caption.
    const int controls[] = {vintrel::kPowerOnButton, vintrel::kPowerOffButton, vintrel::kCycleStopButton,
                            vintrel::kCycleStartButton, vintrel::kKnob};
    std::vector<PaintedCaption> captions;
    for (int k = 0; k < 5; ++k) {
        const auto found = m_bitmapButtons.find(controls[k]);
        // The knob is not among the bitmap buttons, so a failed lookup means the knob.
        const QWidget* control = found != m_bitmapButtons.end() ? static_cast<const QWidget*>(found->second) : &m_knob;
        // Above the control, 18 pixels wider on each side.
        const QRect window = control->geometry();
        // The text runs along the top edge, in the 15 pixels above the control. A 50 by 40 control
        // at (100, 200) ends at (149, 239) and gets a rectangle from (82, 185) to (167, 242),
        // which is 86 by 58.
        const QRect rect(QPoint(window.left() - 18, window.top() - 15),
                         QPoint(window.right() + 18, window.bottom() + 3));
        captions.push_back({rect, vintrel::PanelCaption(k, english)});
    }
    return captions;
}

// Draws into an off-screen image and copies it over in one go, which avoids flicker. The inner
// block ends the painter on the image before the image is drawn. Child controls paint after their
// parent, so the part of a caption rectangle under a control stays covered.
void CVintrelSYS::paintEvent(QPaintEvent*)
{
    QImage buffer(size(), QImage::Format_RGB32);
    buffer.fill(Qt::black);
    {
        QPainter painter(&buffer);
        m_background.Draw(painter);
        painter.setFont(m_panelFont);
        painter.setPen(QColor(255, 255, 255));
        for (PaintedCaption caption : PaintedCaptions())
            platform::qt::drawText(painter, caption.text, caption.rect, DT_CENTER);
    }
    QPainter(this).drawImage(0, 0, buffer);
}
