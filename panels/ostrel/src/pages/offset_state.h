#pragma once
// The OFS/SET page's state and what each key does to it, as pure rules: the
// page runs the outcome (operations, reloads, repaints) and keeps the state.
// The turning page differs in its return key, in MEASUR on the offset table
// and in having no INP.C.
#include <QString>

#include <array>

namespace ostrel::offset {

enum SubPage : int { kOffsetSub = 0, kSettingSub = 1, kWorkSub = 2 };

// view: -1 the top level, 0 (WEAR), 1 (GEOM); operation: the operation
// soft keys (OPRT) are shown.
struct OffsetState {
    int subPage = kOffsetSub;
    int view = -1;
    bool operation = false;

    bool operator==(const OffsetState&) const = default;
};

// The work a key leaves to the page once the state has changed.
enum class Operation { None, Input, AddInput, CopyPosition, Measure, CheckAxis };

struct KeyOutcome {
    OffsetState state;
    Operation operation = Operation::None;
    bool clearKeyIn = false;
    bool reloadOffsets = false;
    bool refresh = false;  // show the sub-page, then its soft keys
};

// The OFS key while the page is already shown.
OffsetState NextSubPage(OffsetState state);
// Soft keys 1 - 5 (the INPUT key is soft key 5).
KeyOutcome OnSoftKey(OffsetState state, int key, bool turning);
KeyOutcome OnReturnKey(OffsetState state, bool turning);
// A character reached the key-in line.
KeyOutcome OnKeyInChar(OffsetState state);

// The tool offset table row an offset list row shows: the GEOM view of a
// turning machine shows rows 201 - 400.
int OffsetTableRow(int listRow, int view, bool turning);

struct SoftKeySet {
    std::array<QString, 5> labels;
    int highlighted = 0;  // 1 - 5, 0 none
    QString title;        // empty: the title stays
};

SoftKeySet SoftKeysOf(OffsetState state, bool turning, bool chinese);
// The text of the screen's language (Chinese or English).
QString ScreenText(bool chinese, const char* english, const char* inChinese);
// The title the sub-page shows when it is shown.
QString SubPageTitle(int subPage, bool chinese);

}  // namespace ostrel::offset
