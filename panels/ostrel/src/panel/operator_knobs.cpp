// The operator panel's knobs: a left click on a knob turns it to the
// position it points at; the external key panel turns them by position.
#include "panel/knob_positions.h"
#include "panel/ostrel_control.h"

#include <controllor/con.h>

using namespace ostrel;

namespace {

// The knobs in the order a click tests them.
constexpr Knob kClickOrder[] = {Knob::Mode, Knob::Axis, Knob::Rapid, Knob::Feed, Knob::Spindle};

unsigned char (*const kRapidSelections[])() = {conSel_F0, conSel_25P, conSel_50P, conSel_100P};

// The position byte of an external knob; null gives none.
int PositionOf(const unsigned char* position)
{
    return position != nullptr ? *position : -1;
}

}  // namespace

bool OstrelControl::OnKnobClick(QPoint point)
{
    for (Knob knob : kClickOrder) {
        const QRect rect = KnobRect(knob);
        if (!rect.contains(point))
            continue;
        if (const std::optional<int> position = KnobPositionAt(knob, rect, point))
            SelectKnobPosition(knob, *position);
        return true;
    }
    return false;
}

void OstrelControl::SelectKnobPosition(Knob knob, int position)
{
    if (position < 0 || position >= KnobPositionCount(knob))
        return;
    switch (knob) {
    case Knob::Mode: SelectMode(position); return;
    case Knob::Axis: conSetCurAxis(static_cast<unsigned char>(position)); break;
    case Knob::Rapid: kRapidSelections[position](); break;
    case Knob::Feed: {
        double fraction = FeedOverrideAt(position);
        conSetFeedrate(&fraction);
        break;
    }
    case Knob::Spindle: {
        double fraction = SpindleOverrideAt(position);
        conSetSpRate(&fraction);
        break;
    }
    }
    // The knob shows where it was turned, whatever the controller made of it.
    ShowKnob(knob, position);
}

void OstrelControl::SelectMode(int position)
{
    bool changed = false;
    switch (position) {
    case kDncPosition: changed = SelectDncMode(); break;
    case kMemPosition:
        changed = SelectAutoMode();
        // Leaving a moving run for MEM holds it.
        if (changed && conIsAutoRun() != 0)
            if (MachineKeyOwner* owner = GetOwner())
                owner->OnFeedHold();
        break;
    case kMdiPosition: changed = SelectMdiMode(); break;
    case kEditPosition: changed = SelectEditMode(); break;
    case kRefPosition: changed = SelectRefMode(); break;
    case kRapidJogPosition: changed = SelectRapidJogMode(); break;
    case kJogPosition: changed = SelectJogMode(); break;
    case kHandlePosition: changed = SelectHandleMode(); break;
    default: break;
    }
    if (changed)
        ShowKnob(Knob::Mode, position);
}

void OstrelControl::OnModeKnob(unsigned char* position) { SelectKnobPosition(Knob::Mode, PositionOf(position)); }
void OstrelControl::OnRapidOverrideKnob(unsigned char* position)
{
    SelectKnobPosition(Knob::Rapid, PositionOf(position));
}
void OstrelControl::OnAxisKnob(unsigned char* position) { SelectKnobPosition(Knob::Axis, PositionOf(position)); }
void OstrelControl::OnFeedOverrideKnob(unsigned char* position)
{
    SelectKnobPosition(Knob::Feed, PositionOf(position));
}
void OstrelControl::OnSpindleOverrideKnob(unsigned char* position)
{
    SelectKnobPosition(Knob::Spindle, PositionOf(position));
}

void OstrelControl::OnHandleModeKey() { SelectKnobPosition(Knob::Mode, kHandlePosition); }
void OstrelControl::OnAutoModeKey() { SelectKnobPosition(Knob::Mode, kMemPosition); }
void OstrelControl::OnRefModeKey() { SelectKnobPosition(Knob::Mode, kRefPosition); }
void OstrelControl::OnRapidKey() { SelectKnobPosition(Knob::Mode, kRapidJogPosition); }
void OstrelControl::OnMdiModeKey() { SelectKnobPosition(Knob::Mode, kMdiPosition); }
void OstrelControl::OnJogModeKey() { SelectKnobPosition(Knob::Mode, kJogPosition); }
void OstrelControl::OnIncModeKey() {}  // this panel's knob has no INC position
void OstrelControl::OnEditModeKey() { SelectKnobPosition(Knob::Mode, kEditPosition); }
