// The second operator panel's face: the dark background, white labels above
// and below the controls, the lamps' ticks and the ALARM and REF brackets.
#include "panel/ostrel_control_tz4.h"
#include "panel/tz4_panel_layout.h"

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

using namespace ostrel::tz4;

namespace {

const QColor kBackground(60, 72, 72);

// A label tied to a control by id. The offset is extra distance in pixels, away from the control
// on the side that above selects.
struct Caption {
    int id;
    const char* text;
    bool above;
    int offset;
};

// POWER needs 18 extra pixels because a tick rises 16 above its lamp and would otherwise run
// through the text. The lower lamp labels need only a gap of 2.
constexpr Caption kCaptions[] = {
    {kPowerOff, "POWER OFF", true, 0},       {kPowerOn, "POWER ON", true, 0},
    {kProgramLock, "PROGRAM", true, 0},      {kDriveLock, "DRIVE", true, 0},
    {kCycleStopButton, "CYCLE STOP", true, 0}, {kCycleStartButton, "CYCLE START", true, 0},
    {2058, "POWER", true, 18},               {2059, "MC", false, 2},
    {2060, "COOL", false, 2},                {2061, "LUB", false, 2},
    {2062, "X", false, 2},                   {2063, "Y", false, 2},
    {2064, "Z", false, 2},                   {2065, "A", false, 2},
    {kSpindleKnob, "SPINDLE OVERRIDE", true, 0}, {kFeedKnob, "FEEDRATE OVERRIDE", true, 0},
};

}  // namespace

void OstrelControlTz4::paintEvent(QPaintEvent*)
{
    // Everything is drawn off screen and copied in one go, which avoids flicker.
    QPixmap buffer(size());
    buffer.fill(kBackground);
    {
        // This painter lives in its own block so that it has finished with the buffer before the
        // pixmap is drawn to the screen.
        QPainter dc(&buffer);
        dc.setFont(m_labelFont);
        dc.setPen(Qt::white);
        // Finds a control's current place by id, so labels follow controls that are moved. Unknown
        // or not yet created controls give a null rectangle, which the caption loop skips.
        auto rectOf = [this](int id) -> QRect {
            if (QWidget* lamp = Lamp(id))
                return lamp->geometry();
            if (id == kSpindleKnob && m_spindleKnob)
                return m_spindleKnob->geometry();
            if (id == kFeedKnob && m_feedKnob)
                return m_feedKnob->geometry();
            const auto found = m_pictureKeys.find(id);
            return found != m_pictureKeys.end() ? found->second->geometry() : QRect();
        };
        for (const Caption& caption : kCaptions) {
            QRect r = rectOf(caption.id);
            if (r.isNull())
                continue;
            // For a control with top 40 and height 20, a label above with offset 0 starts at 27,
            // and one below with offset 2 starts at 62.
            r.translate(0, caption.above ? -(13 + caption.offset) : r.height() + caption.offset);
            // Widened on both sides because many labels are broader than their control; the text
            // stays centred on it.
            r.adjust(-18, 0, 18, 3);
            platform::qt::drawText(dc, QString::fromLatin1(caption.text), r, DT_CENTER);
        }
        for (int id = kFirstLamp; id <= kLastLamp; ++id) {
            const QRect r = rectOf(id);
            const int x = r.left() + r.width() / 2;
            dc.drawLine(x, r.top() - 16, x, r.top() - 4);
        }
        // Draws a line from the middle of one lamp to the middle of another, at the height where
        // the ticks begin, so the ticks hang from it. The title is centred in the 20 pixels above.
        auto bracket = [&](int from, int to, const char* title) {
            const QRect a = rectOf(from);
            const QRect b = rectOf(to);
            const int y = a.top() - 16;
            const int left = a.left() + a.width() / 2;
            const int right = b.left() + b.width() / 2;
            dc.drawLine(left, y, right, y);
            QRect box(left, y - 20, right - left, 20);
            platform::qt::drawText(dc, QString::fromLatin1(title), box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        };
        // The POWER lamp, 2058, belongs to neither group and keeps a bare tick.
        bracket(2059, 2061, "ALARM");
        bracket(2062, 2065, "REF");
    }
    QPainter screen(this);
    screen.drawPixmap(0, 0, buffer);
}
