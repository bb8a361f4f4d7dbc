// The second operator panel's override knobs: a left click on a knob turns
// it to the position it points at; the external key panel turns them by
// position. The spindle knob is the first panel's; the feed knob has 23
// positions 15 degrees apart.
#include "panel/knob_hit_test.h"
#include "panel/knob_positions.h"
#include "panel/ostrel_control_tz4.h"
#include "panel/tz4_panel_layout.h"

#include <controllor/con.h>

#include <cmath>
#include <numbers>

using namespace ostrel;
using namespace ostrel::tz4;

namespace {

constexpr double kFeedValues[kFeedPositions] = {0,   0.02, 0.04, 0.06, 0.08, 0.1,  0.15, 0.2,  0.3,  0.4,  0.5, 0.6,
                                                0.7, 0.8,  0.9,  0.95, 1.0,  1.05, 1.1,  1.2,  1.3,  1.4,  1.5};
constexpr double kFeedTolerance = 7.5;

// -105 to -165 for the first five, then 180 down to -75.
double FeedCentre(int k)
{
    return k <= 4 ? -105.0 - 15.0 * k : 255.0 - 15.0 * k;
}

// The pointer turns about a spot 1 left and 2 below the rectangle's centre.
double FeedClickAngle(const QRect& rect, QPoint click)
{
    const double centreX = (rect.left() + rect.left() + rect.width()) / 2.0;
    const double centreY = (rect.top() + rect.top() + rect.height()) / 2.0;
    const double dx = click.x() - centreX + 1.0;
    const double dy = centreY - click.y() - 2.0;
    return std::atan2(dy, dx) * 180.0 / std::numbers::pi;
}

std::optional<int> FeedPositionAt(double angle)
{
    for (int k = 0; k < kFeedPositions; ++k)
        if (std::fabs(KnobAngleDifference(angle, FeedCentre(k))) < kFeedTolerance)
            return k;
    return std::nullopt;
}

}  // namespace

namespace ostrel::tz4 {

double FeedOverrideValue(int position)
{
    return kFeedValues[position];
}

std::optional<int> FeedKnobPositionAtAngle(double angle)
{
    return FeedPositionAt(angle);
}

double FeedKnobClickAngle(const QRect& rect, QPoint click)
{
    return FeedClickAngle(rect, click);
}

}  // namespace ostrel::tz4

bool OstrelControlTz4::OnKnobClick(QPoint point)
{
    if (m_spindleKnob && m_spindleKnob->geometry().contains(point)) {
        if (const std::optional<int> position = KnobPositionAt(Knob::Spindle, m_spindleKnob->geometry(), point))
            SelectSpindlePosition(*position);
        return true;
    }
    if (m_feedKnob && m_feedKnob->geometry().contains(point)) {
        if (const std::optional<int> position = FeedPositionAt(FeedClickAngle(m_feedKnob->geometry(), point)))
            SelectFeedPosition(*position);
        return true;
    }
    return false;
}

void OstrelControlTz4::SelectFeedPosition(int position)
{
    if (position < 0 || position >= kFeedPositions)
        return;
    double fraction = kFeedValues[position];
    conSetFeedrate(&fraction);
    ShowFeed(position);
}

void OstrelControlTz4::SelectSpindlePosition(int position)
{
    if (position < 0 || position >= kSpindlePositions)
        return;
    double fraction = SpindleOverrideAt(position);
    conSetSpRate(&fraction);
    ShowSpindle(position);
}

void OstrelControlTz4::OnFeedOverrideKnob(unsigned char* position)
{
    if (position != nullptr)
        SelectFeedPosition(*position);
}

void OstrelControlTz4::OnSpindleOverrideKnob(unsigned char* position)
{
    if (position != nullptr)
        SelectSpindlePosition(*position);
}
