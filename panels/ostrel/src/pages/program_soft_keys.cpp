/*
 * Works out what the program page's soft keys do and which labels they carry, without touching the
 * page itself. PressSoftKey takes the mode, the present state and a key, and returns a new state
 * with a list of actions for the caller to carry out; MenuFor turns a state into the menu to draw.
 * Each of the edit, MDI and memory modes has one function for keys and one for menus, and the two
 * must agree: a label belongs at the position whose key does the work. Nothing is remembered
 * between calls, so the caller must keep the returned state.
 */
#include "pages/program_soft_keys.h"

namespace ostrel::program {

namespace {

struct Labels {
    std::array<const char*, 5> english;
    std::array<const char*, 5> chinese;
};

constexpr Labels kProgramDir{{"PRGRM", "DIR", "  ", "  ", "(OPRT)"}, {"程序", "DIR", "  ", "  ", "操作"}};
constexpr Labels kEditOprt0{{"BG-EDT", "O.SRH", "SRH↓", "SRH↑", "REWIND"},
                            {"BG-EDT", "O检索", "检索↓", "检索↑", "REWIND"}};
constexpr Labels kEditOprt1{{"F.SRH", "READ", "PUNCH", "DELETE", "EX-EDT"},
                            {"F检索", "READ", "PUNCH", "DELETE", "EX-EDT"}};
// Takes the place of the second edit page while a file operation waits for confirmation. CAN and
// EXEC sit on keys 4 and 5, where EditKey cancels and executes.
constexpr Labels kEditArmed{{"", "", "", "CAN", "EXEC"}, {"", "", "", "CAN", "EXEC"}};
constexpr Labels kEditOprt2{{"  ", "C-EXT", "  ", "  ", "  "}, {"  ", "C-EXT", "  ", "  ", "  "}};
constexpr Labels kCharExtension{{" (", ")", "@", "  ", "  "}, {" (", ")", "@", "  ", "  "}};
constexpr Labels kDirectoryOprt{{"BG-EDT", "O.SRH", "", "", ""}, {"BG-EDT", "O检索", "", "", ""}};
constexpr Labels kMdiLabels{{"PRGRM", "MDI", "CURRNT", "NEXT", "(OPRT)"}, {"程序", "MDI", "现单节", "次单节", "操作"}};
constexpr Labels kMdiOprt{{"BG-EDT", "", "SRH↓", "SRH↑", "REWIND"}, {"BG-EDT", "", "检索↓", "检索↑", "REWIND"}};
constexpr Labels kMemLabels{{"PRGRM", "CHECK", "CURRNT", "NEXT", "(OPRT)"}, {"程序", "检视", "现单节", "次单节", "操作"}};
constexpr Labels kMemOprt{{"BG-EDT", "O SRH", "N SRH", "", "REWIND"}, {"BG-EDT", "O检索", "N检索", "", "REWIND"}};
constexpr Labels kCheck{{"ABS", "REL", "", "", "(OPRT)"}, {"绝对", "相对", "", "", "(OPRT)"}};
constexpr Labels kOtherModes{{" PRGRM ", "", "CURRNT", "NEXT", "(OPRT)"}, {"程序", "", "现单节", "次单节", "操作"}};

// selectedKey counts from 1 as the keys do, so 2 marks selected[1]; 0 marks none. A null title
// means the menu brings no title of its own.
SoftKeyMenu Menu(const Labels& labels, bool chinese, int selectedKey, const char* title = nullptr)
{
    SoftKeyMenu menu;
    menu.labels = chinese ? labels.chinese : labels.english;
    if (selectedKey >= 1 && selectedKey <= 5)
        menu.selected[static_cast<std::size_t>(selectedKey - 1)] = 1;
    menu.title = title;
    return menu;
}

std::optional<SoftKeyMenu> EditMenu(const SoftKeyState& s, bool chinese)
{
    // Tested before the operation menu, because this screen is entered from its third page with
    // oprt still set.
    if (s.screen == kCharScreen)
        return Menu(kCharExtension, chinese, 0);
    if (!s.oprt) {
        if (s.screen == kProgramScreen)
            return Menu(kProgramDir, chinese, 1, chinese ? "程式" : "PROGRAM");
        if (s.screen == kDirectoryScreen)
            return Menu(kProgramDir, chinese, 2, chinese ? "程式目录" : "PROGRAM DIRECTORY");
        return std::nullopt;
    }
    if (s.screen == kDirectoryScreen)
        return Menu(kDirectoryOprt, chinese, 0);
    if (s.screen != kProgramScreen)
        return std::nullopt;
    switch (s.oprtPage) {
    case 0: return Menu(kEditOprt0, chinese, 0);
    case 1: return Menu(s.searchState != kNotArmed ? kEditArmed : kEditOprt1, chinese, 0);
    case 2: return Menu(kEditOprt2, chinese, 0);
    default: return std::nullopt;
    }
}

std::optional<SoftKeyMenu> MdiMenu(const SoftKeyState& s, bool chinese)
{
    if (s.screen == kProgramScreen)
        return Menu(kMdiLabels, chinese, 1);
    if (s.screen == kMdiScreen)
        return s.oprt ? Menu(kMdiOprt, chinese, 0) : Menu(kMdiLabels, chinese, 2);
    return std::nullopt;
}

std::optional<SoftKeyMenu> MemMenu(const SoftKeyState& s, bool chinese)
{
    if (s.screen != kProgramScreen && s.screen != kCheckScreen)
        return std::nullopt;
    if (s.oprt)
        return Menu(kMemOprt, chinese, 0);
    if (s.screen == kProgramScreen)
        return Menu(kMemLabels, chinese, 1);
    // The lit key follows the position display: key 2 for relative, key 1 for absolute.
    return Menu(kCheck, chinese, s.checkPosition == kRelative ? 2 : 1);
}

// Soft key 5 outside an armed file operation: the first press opens the
// menu, a press with the menu open rewinds.
void RewindOrOpenMenu(KeyOutcome& out)
{
    if (out.state.oprt)
        out.actions.push_back(Action::Rewind);
    else
        out.state.oprt = true;
}

// Leaves the operation menu one page at a time. From page 2 it takes three presses: to page 1, to
// page 0, then oprt is cleared.
void StepBackInMenu(SoftKeyState& s)
{
    if (!s.oprt)
        return;
    if (s.oprtPage > 0)
        --s.oprtPage;
    else
        s.oprt = false;
}

void EditKey(KeyOutcome& out, int key, const KeyContext& context)
{
    SoftKeyState& s = out.state;
    // Taken before the switch, so key 4 acts on the state the operator saw when pressing it.
    const bool armed = s.searchState != kNotArmed;
    if (s.screen == kCharScreen) {
        switch (key) {
        case kKey1: out.actions.push_back(Action::AppendOpenParen); break;
        case kKey2: out.actions.push_back(Action::AppendCloseParen); break;
        case kKey3: out.actions.push_back(Action::AppendAt); break;
        case kReturnKey: s.screen = kProgramScreen; break;
        default: break;
        }
        return;
    }
    if (s.screen == kDirectoryScreen) {
        switch (key) {
        case kKey1:
            if (!s.oprt)
                s.screen = kProgramScreen;
            break;
        case kKey2:
            // O.SRH is on the first page of the menu only, and the key does nothing while the menu
            // is closed.
            if (s.oprt && s.oprtPage == 0)
                out.actions.push_back(Action::SearchProgram);
            break;
        // Opens the menu and does no more: a further press on the directory screen does not
        // rewind.
        case kKey5: s.oprt = true; break;
        case kReturnKey: StepBackInMenu(s); break;
        default: break;
        }
        return;
    }
    if (s.screen != kProgramScreen)
        return;
    switch (key) {
    case kKey1:
        if (s.oprt && context.keyInStartsWithN)
            s.searchState = kFileSearchArmed;
        break;
    case kKey2:
        if (!s.oprt)
            s.screen = kDirectoryScreen;
        else if (s.oprtPage == 0)
            out.actions.push_back(Action::SearchProgram);
        else if (s.oprtPage == 2)
            s.screen = kCharScreen;
        break;
    case kKey3:
        if (s.oprt)
            out.actions.push_back(Action::FindForwardKeepInput);
        break;
    case kKey4:
        // Cancelling must come first. Tested later, key 4 on page 1 with an N still typed would
        // arm the deletion instead of calling it off.
        if (armed) {
            s.searchState = kNotArmed;
            out.actions.push_back(Action::ClearKeyIn);
        } else if (s.oprt && s.oprtPage == 1 && context.keyInStartsWithN) {
            // The first press only arms the deletion; key 5 then carries it out.
            s.searchState = kFileDeleteArmed;
        } else if (s.oprt) {
            out.actions.push_back(Action::FindBackward);
        }
        break;
    case kKey5:
        if (s.searchState == kFileSearchArmed) {
            out.actions.push_back(Action::ExecuteFileSearch);
        } else if (s.searchState == kFileDeleteArmed) {
            out.actions.push_back(Action::ExecuteFileDelete);
            // Disarmed at once, so another press of key 5 rewinds and does not delete again.
            s.searchState = kNotArmed;
        } else {
            RewindOrOpenMenu(out);
        }
        break;
    case kReturnKey:
        StepBackInMenu(s);
        // Going back also drops an armed operation, so EXEC cannot fire later from a page that
        // does not show it.
        s.searchState = kNotArmed;
        break;
    case kNextKey:
        // Page 2 is the last one EditMenu has a menu for; going further would leave the keys
        // without labels.
        if (s.oprt && s.oprtPage < 2)
            ++s.oprtPage;
        break;
    default: break;
    }
}

void MdiKey(KeyOutcome& out, int key)
{
    SoftKeyState& s = out.state;
    if (s.screen != kProgramScreen && s.screen != kMdiScreen)
        return;
    switch (key) {
    case kKey1:
        if (s.screen == kMdiScreen && !s.oprt)
            s.screen = kProgramScreen;
        break;
    case kKey2:
        if (s.screen == kProgramScreen) {
            s.screen = kMdiScreen;
            s.oprt = false;
            out.actions.push_back(Action::OpenMdiProgram);
        }
        break;
    case kKey3:
        if (s.oprt)
            out.actions.push_back(Action::FindForward);
        break;
    case kKey4:
        if (s.oprt)
            out.actions.push_back(Action::FindBackward);
        break;
    case kKey5: RewindOrOpenMenu(out); break;
    case kReturnKey:
        // Closes the menu from any page in one press, unlike the edit mode's step by step return.
        s.oprt = false;
        if (s.screen == kProgramScreen)
            out.actions.push_back(Action::ShowProgramBuffer);
        break;
    default: break;
    }
}

void MemKey(KeyOutcome& out, int key)
{
    SoftKeyState& s = out.state;
    if (s.screen != kProgramScreen && s.screen != kCheckScreen)
        return;
    const bool check = s.screen == kCheckScreen;
    switch (key) {
    case kKey1:
        if (check && !s.oprt && s.checkPosition == kRelative) {
            s.checkPosition = kAbsolute;
            out.actions.push_back(Action::ShowAbsolute);
        }
        break;
    case kKey2:
        if (s.oprt) {
            if (s.oprtPage == 0)
                out.actions.push_back(Action::SearchProgram);
        } else if (!check || s.checkPosition == kAbsolute) {
            s.screen = kCheckScreen;
            s.checkPosition = kRelative;
            out.actions.push_back(Action::ShowRelative);
        }
        break;
    case kKey3:
        if (s.oprt)
            out.actions.push_back(Action::SearchSequence);
        break;
    case kKey5: RewindOrOpenMenu(out); break;
    case kReturnKey:
        // An open menu is closed first; only the next press leaves the check screen.
        if (s.oprt)
            s.oprt = false;
        else if (check)
            s.screen = kProgramScreen;
        break;
    default: break;
    }
}

}  // namespace

KeyOutcome PressSoftKey(int mode, const SoftKeyState& state, int key, const KeyContext& context)
{
    // The handlers change this copy and not the caller's state. Actions are appended in the order
    // they are to run, with the reload for soft key 1 after those of the handler.
    KeyOutcome out{state, {}};
    switch (mode) {
    case kEdit: EditKey(out, key, context); break;
    case kMdi: MdiKey(out, key); break;
    case kMem: MemKey(out, key); break;
    // Other modes return here with the state unchanged and no actions, which also keeps them from
    // reaching the reload below.
    default: return out;
    }
    // Soft key 1 also shows the program again in the modes that have one.
    if (key == kKey1)
        out.actions.push_back(Action::ReloadProgram);
    return out;
}

std::optional<SoftKeyMenu> MenuFor(int mode, const SoftKeyState& state, bool chinese)
{
    switch (mode) {
    case kEdit: return EditMenu(state, chinese);
    case kMdi: return MdiMenu(state, chinese);
    case kMem: return MemMenu(state, chinese);
    case kDnc:
    case kInc:
    case kRef:
    case kJog:
    // These modes share one fixed menu whatever the state says, in keeping with PressSoftKey,
    // which ignores keys in them.
    case kWheel: return Menu(kOtherModes, chinese, 1);
    default: return std::nullopt;
    }
}

}  // namespace ostrel::program
