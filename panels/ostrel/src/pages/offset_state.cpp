/*
 * Decides what a key does to the OFS/SET page's state, and which soft-key labels and title go with
 * a state. The key functions take the old state by value and return a KeyOutcome; nothing is
 * stored here. Soft keys split on the operation flag into two handlers, and SoftKeysOf chooses the
 * labels from the same flag, sub-page and view, so a handler and its label set have to change
 * together. Starting from the default state, these rules keep the operation flag off at the top
 * level of the offset sub-page (view -1).
 */
#include "pages/offset_state.h"

namespace ostrel::offset {

namespace {

KeyOutcome Refreshed(OffsetState state)
{
    KeyOutcome outcome{state};
    outcome.refresh = true;
    return outcome;
}

KeyOutcome Unchanged(OffsetState state) { return KeyOutcome{state}; }

KeyOutcome Running(OffsetState state, Operation operation)
{
    KeyOutcome outcome{state};
    outcome.operation = operation;
    return outcome;
}

// The tests read s, the state before the key, while the changes go to outcome.state. Key 4 has no
// case and leaves the state alone.
KeyOutcome SoftKeyWithoutOperation(OffsetState s, int key)
{
    KeyOutcome outcome{s};
    switch (key) {
    case 1:
        // Only a press with the offset sub-page already showing rereads the offsets; coming from
        // SETTING or WORK just shows the WEAR view.
        if (s.subPage == kOffsetSub)
            outcome.reloadOffsets = true;
        outcome.state.subPage = kOffsetSub;
        outcome.state.view = 0;
        outcome.clearKeyIn = true;
        outcome.refresh = true;
        return outcome;
    case 2:
        outcome.refresh = true;
        // The key leads to SETTING from the top level or from another sub-page, but within the
        // offset views it steps from WEAR to GEOM.
        if (s.subPage != kOffsetSub || s.view == -1) {
            outcome.state.subPage = kSettingSub;
        } else if (s.view == 0) {
            outcome.state.view = 1;
            outcome.reloadOffsets = true;
        } else {
            return outcome;  // GEOM already: nothing changed
        }
        outcome.clearKeyIn = true;
        return outcome;
    case 3:
        outcome.state.subPage = kWorkSub;
        outcome.clearKeyIn = true;
        outcome.refresh = true;
        return outcome;
    case 5:
        // The operation keys work on a chosen view, so at the top level the key does nothing, not
        // even a refresh.
        if (s.subPage == kOffsetSub && s.view == -1)
            return outcome;
        outcome.state.operation = true;
        outcome.refresh = true;
        return outcome;
    default: return outcome;
    }
}

KeyOutcome SoftKeyWithOperation(OffsetState s, int key, bool turning)
{
    switch (key) {
    case 1:
        // SETTING keeps its top-level labels even with the operation flag on (see SoftKeysOf), so
        // keys 1 and 3 still change the sub-page from there and drop the flag on the way.
        if (s.subPage == kSettingSub) {
            s.operation = false;
            s.subPage = kOffsetSub;
        }
        return Refreshed(s);
    case 2:
        // MEASUR applies to the work list on both machines but to the offset table only on a
        // turning one; on a milling machine the same key there runs CheckAxis.
        if (s.subPage == kWorkSub || (turning && s.subPage == kOffsetSub))
            return Running(s, Operation::Measure);
        if (s.subPage == kOffsetSub)
            return Running(s, Operation::CheckAxis);
        return Unchanged(s);
    case 3:
        if (s.subPage == kOffsetSub)
            return turning ? Unchanged(s) : Running(s, Operation::CopyPosition);
        if (s.subPage == kSettingSub) {
            s.operation = false;
            s.subPage = kWorkSub;
            return Refreshed(s);
        }
        return Unchanged(s);
    case 4: return s.subPage == kSettingSub ? Unchanged(s) : Running(s, Operation::AddInput);
    case 5: return s.subPage == kSettingSub ? Unchanged(s) : Running(s, Operation::Input);
    default: return Unchanged(s);
    }
}

}  // namespace

// From the default state the presses give WEAR, GEOM, SETTING, WORK, then WEAR again. Leaving GEOM
// resets the view to -1, and leaving WORK sets it to 0, so the cycle skips the top level. While
// the operation keys are shown the state stays as it is.
OffsetState NextSubPage(OffsetState s)
{
    if (s.operation)
        return s;
    switch (s.subPage) {
    case kSettingSub: s.subPage = kWorkSub; break;
    case kWorkSub:
        s.subPage = kOffsetSub;
        s.view = 0;
        break;
    default:
        if (s.view == 1) {
            s.subPage = kSettingSub;
            s.view = -1;
        } else {
            s.view += 1;
        }
        break;
    }
    return s;
}

KeyOutcome OnSoftKey(OffsetState state, int key, bool turning)
{
    return state.operation ? SoftKeyWithOperation(state, key, turning) : SoftKeyWithoutOperation(state, key);
}

// On a turning machine, GEOM with its operation keys shown takes two presses to leave: the first
// clears the flag, the second sets the view to -1. On SETTING the state stays and only the refresh
// is asked for.
KeyOutcome OnReturnKey(OffsetState s, bool turning)
{
    if (!turning) {
        s.operation = false;
        return Refreshed(s);
    }
    // The turning page steps back one level: operation keys, then the top level.
    if (s.subPage == kOffsetSub && s.view != -1) {
        if (s.operation)
            s.operation = false;
        else
            s.view = -1;
    } else if (s.subPage != kSettingSub) {
        s.operation = false;
    }
    return Refreshed(s);
}

// The first character brings up the operation keys, so that INPUT and +INPUT can take the typed
// text; later characters change nothing and ask for no refresh. From the top level it also enters
// WEAR, since the flag needs a view there.
KeyOutcome OnKeyInChar(OffsetState s)
{
    if (s.operation)
        return Unchanged(s);
    if (s.subPage == kOffsetSub && s.view == -1)
        s.view = 0;
    s.operation = true;
    return Refreshed(s);
}

// List rows count from 0 and table rows from 1: list row 0 is table row 1, or 201 in the turning
// GEOM view. On a milling machine the view makes no difference.
int OffsetTableRow(int listRow, int view, bool turning)
{
    return listRow + 1 + (turning && view == 1 ? 200 : 0);
}

namespace {

// UTF-8 texts by language; index 0 belongs to soft key 1.
struct Labels {
    const char* english[5];
    const char* chinese[5];
};

constexpr Labels kTopLevel{{"OFFSET", "SETING", "WORK", "  ", "(OPRT)"},
                           {" 补正 ", " SETING ", " 坐标系 ", "       ", " 操作 "}};
constexpr Labels kTopLevelSpaced{{" OFFSET ", " SETING ", " WORK ", "       ", " (OPRT) "},
                                 {" 补正 ", " SETING ", " 坐标系 ", "       ", " 操作 "}};
constexpr Labels kOffsetOperation{{" ", "  ", "INP.C", "+INPUT", "INPUT"},
                                  {"No.检索", "  ", "C.输入", "+输入", "输入"}};
constexpr Labels kWorkOperation{{" ", "MEASUR", "  ", "+INPUT", "INPUT"},
                                {"No.检索", "测量", "  ", "+输入", "输入"}};
constexpr Labels kTurningOperation{{" ", "MEASUR", "  ", "+INPUT", "INPUT"},
                                   {"No.检索", "测量", "       ", "+输入", "输入"}};
constexpr Labels kTurningViews{{"WEAR", "GEOM", "  ", "  ", "(OPRT)"},
                               {" 磨耗 ", " 形状 ", "       ", "       ", " 操作 "}};

SoftKeySet Set(const Labels& labels, bool chinese, int highlighted, QString title = {})
{
    SoftKeySet set;
    const char* const* texts = chinese ? labels.chinese : labels.english;
    for (std::size_t i = 0; i < set.labels.size(); ++i) set.labels[i] = QString::fromUtf8(texts[i]);
    set.highlighted = highlighted;
    set.title = std::move(title);
    return set;
}

}  // namespace

// The sub-page is tested first because SETTING ignores both the flag and the machine, and WORK
// ignores the machine; only the offset sub-page needs the turning and view tests further down.
SoftKeySet SoftKeysOf(OffsetState s, bool turning, bool chinese)
{
    const QString settingTitle = ScreenText(chinese, "SETTING", "设置");
    switch (s.subPage) {
    case kSettingSub: return Set(kTopLevelSpaced, chinese, 2, settingTitle);
    case kWorkSub: return s.operation ? Set(kWorkOperation, chinese, 0) : Set(kTopLevel, chinese, 3);
    default: break;
    }
    if (!turning)
        return s.operation ? Set(kOffsetOperation, chinese, 0) : Set(kTopLevel, chinese, 1);
    if (s.operation)
        return Set(kTurningOperation, chinese, 0);
    if (s.view == -1)
        return Set(kTopLevelSpaced, chinese, 0, settingTitle);
    return Set(kTurningViews, chinese, s.view == 0 ? 1 : 2);
}

QString ScreenText(bool chinese, const char* english, const char* inChinese)
{
    return QString::fromUtf8(chinese ? inChinese : english);
}

QString SubPageTitle(int subPage, bool chinese)
{
    switch (subPage) {
    case kSettingSub: return QStringLiteral("SETTING(HANDY)");
    case kWorkSub: return ScreenText(chinese, "WORK COORDINATES", "工件坐标系设定");
    default: return ScreenText(chinese, "OFFSET", "刀具补正");
    }
}

}  // namespace ostrel::offset
