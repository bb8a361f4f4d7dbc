#pragma once
// The soft-key menu of the PROGRAM page as a pure state machine: what the
// five labels say, which keys show selected and which title goes with them
// for a control mode and menu state, and what a soft key does to that state.
// Effects on the screen and the controller come back as a list of actions
// that the page carries out in order; nothing here touches a window.
#include <array>
#include <optional>
#include <vector>

namespace ostrel::program {

// The control modes the page is set up for.
enum Mode : int { kEdit = 0, kMdi = 1, kMem = 2, kDnc = 3, kInc = 4, kRef = 5, kJog = 6, kWheel = 7 };
constexpr int kModeCount = 8;

// The screens of the page.
enum Screen : int { kProgramScreen = 0, kDirectoryScreen = 1, kCheckScreen = 2, kMdiScreen = 3, kCharScreen = 7 };

// What the check screen reads out.
enum CheckPosition : int { kAbsolute = 0, kRelative = 1 };

// A file operation armed from the operation menu.
enum SearchState : int { kNotArmed = 0, kFileSearchArmed = 6, kFileDeleteArmed = 9 };

struct SoftKeyState {
    bool oprt = false;   // the operation menu "(OPRT)" is open
    int oprtPage = 0;    // 0 - 2
    int screen = kProgramScreen;
    int checkPosition = kRelative;
    int searchState = kNotArmed;

    bool operator==(const SoftKeyState&) const = default;
};

// The soft keys under the screen: "<--", 1 - 5, "-->".
enum SoftKey : int { kReturnKey = 0, kKey1 = 1, kKey2, kKey3, kKey4, kKey5, kNextKey = 6 };

// What a key does beyond changing the menu state.
enum class Action {
    ReloadProgram,       // key 1: buffer 0 into the view (when shown, no run)
    SearchProgram,       // O search
    SearchSequence,      // N search
    FindForwardKeepInput,
    FindForward,         // the key-in line is cleared when found
    FindBackward,        // the key-in line is cleared when found
    ClearKeyIn,
    AppendOpenParen,
    AppendCloseParen,
    AppendAt,
    ExecuteFileSearch,
    ExecuteFileDelete,
    Rewind,              // the controller back to the first line (program open)
    ShowAbsolute,        // check screen reads absolute positions
    ShowRelative,
    OpenMdiProgram,      // buffer 1 into the view, MDI title
    ShowProgramBuffer,   // buffer 0 into the view (MDI "<--" on screen 0)
};

// What the key-in line holds, as far as the menu cares.
struct KeyContext {
    bool keyInStartsWithN = false;
};

struct KeyOutcome {
    SoftKeyState state;
    std::vector<Action> actions;
};

KeyOutcome PressSoftKey(int mode, const SoftKeyState& state, int key, const KeyContext& context);

// Five labels as UTF-8, the selected keys, and the page title when the row
// sets one.
struct SoftKeyMenu {
    std::array<const char*, 5> labels{};
    std::array<int, 5> selected{};
    const char* title = nullptr;
};

// Empty for a state no row of the menu covers (the labels stay as they are).
std::optional<SoftKeyMenu> MenuFor(int mode, const SoftKeyState& state, bool chinese);

}  // namespace ostrel::program
