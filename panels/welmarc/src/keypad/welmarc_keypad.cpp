// The MDI keypad's keys: typing, the editing keys and the cursor, page and
// Enter keys, each going to the first screen that takes it.
#include "keypad/welmarc_keypad.h"

#include "softkeys/welmarc_controller.h"
#include "softkeys/welmarc_soft_keys.h"

#include <array>

namespace welmarc {

namespace {

// The range includes 514, 519 and 534, which type nothing through the table but keep their places
// in it, so an id becomes an index by plain subtraction.
constexpr int kFirstTypingKey = 510;
constexpr int kLastTypingKey = 538;
constexpr int kFirstSoftKey = 550;
constexpr int kLastSoftKey = 559;

// Lower and upper legend of each typing key from 510; 0 marks the keys
// that do something else.
struct Legends {
    wchar_t lower, upper;
};
// The size follows from the limits: 538 - 510 + 1 = 29 entries. Order matters, since inserting or
// dropping one shifts the legends of every later key; too few entries would still compile and
// leave zeros at the end.
constexpr std::array<Legends, kLastTypingKey - kFirstTypingKey + 1> kLegends{{
    {L'X', L'A'}, {L'Y', L'B'}, {L'Z', L'C'}, {L'G', L'E'}, {0, 0},       // 514 Esc
    {L'M', L'D'}, {L'S', L'H'}, {L'T', L'R'}, {L'F', L'Q'}, {0, 0},       // 519 Tab
    {L'I', L'U'}, {L'J', L'V'}, {L'K', L'W'}, {L'P', L'L'}, {L'N', L'O'}, //
    {L'1', L'"'}, {L'2', L';'}, {L'3', L':'}, {L'4', L'\\'}, {L'%', L'%'},
    {L'5', L'#'}, {L'6', L'^'}, {L'7', L'['}, {L'8', L']'}, {0, 0},       // 534 SP
    {L'9', L'*'}, {L'0', L'/'}, {L'-', L'='}, {L'.', L'+'},
}};

}  // namespace

// The three references are kept and not owned, so their objects must outlive the keypad.
WelmarcKeypad::WelmarcKeypad(KeypadTargets& targets, WelmarcSoftKeys& softKeys, WelmarcController& controller)
    : m_targets(targets), m_softKeys(softKeys), m_controller(controller) {}

// The range test guards the array index. Key 513 reads entry 3 and gives G with the flag at 0, E
// with it set.
wchar_t WelmarcKeypad::CharacterOf(int id) const {
    if (id < kFirstTypingKey || id > kLastTypingKey) return 0;
    const Legends& legends = kLegends[static_cast<size_t>(id - kFirstTypingKey)];
    return m_upperCase ? legends.upper : legends.lower;
}

void WelmarcKeypad::OnKey(int id) {
    // Ids 550 to 559 become soft key indexes 0 to 9, the same ones OnPcKey derives from F1 to F10.
    if (id >= kFirstSoftKey && id <= kLastSoftKey) {
        m_softKeys.OnSoftKey(id - kFirstSoftKey);
        return;
    }
    // Zero means the key types nothing, which is how 514, 519 and 534 get past this test to their
    // cases in the switch.
    if (const wchar_t character = CharacterOf(id)) {
        TypeChar(character);
        return;
    }
    switch (id) {
    case 514: OnEscape(); break;
    case 519: OnTab(); break;
    case 534: OnSpace(); break;
    case 539: OnBackspace(); break;
    case 540: OnPage(false); break;
    case 541: OnUpDown(Cursor::Up); break;
    case 542: OnPage(true); break;
    case 543:
        if (m_targets.IsPageVisible(Page::Editor)) m_targets.ReplaceEditorWord();
        break;
    case 544: OnUpper(); break;
    case 545: OnLeftRight(Cursor::Left); break;
    case 546: OnUpDown(Cursor::Down); break;
    case 547: OnLeftRight(Cursor::Right); break;
    case 548: OnDelete(); break;
    case 549: OnEnter(); break;
    default: break;
    }
}

// A visible file page takes the character before the soft-key state is looked at, so nothing typed
// there leaks into the input line behind it.
void WelmarcKeypad::TypeChar(wchar_t character) {
    if (m_targets.IsPageVisible(Page::ProgramFile)) {
        switch (m_targets.FilePageFocus()) {
        // With the focus on the program list or Cancel, typing still goes to the name line; on
        // Open (2) the character is dropped.
        case 0:
        case 1:
        case 3: m_targets.FileLineInsert(FileLine::Name, character); break;
        case 4: m_targets.FileLineInsert(FileLine::Search, character); break;
        default: break;
        }
        return;
    }
    // Outside the file page a character needs MDI step 5 or 2, the editor page, or a tool page
    // whose caret has started. On other screens it is discarded.
    const SoftKeyState& state = m_softKeys.State();
    if ((state.MdiSelected && (state.MdiStep == 5 || state.MdiStep == 2)) || m_targets.IsPageVisible(Page::Editor) ||
        (m_targets.IsPageVisible(Page::ToolOffset) && m_targets.ToolPageCaretStarted()))
        m_targets.InputInsertChar(character);
}

bool WelmarcKeypad::ToolPageWithoutCaret() const {
    return m_targets.IsPageVisible(Page::ToolOffset) && !m_targets.ToolPageCaretStarted();
}

void WelmarcKeypad::OnTab() {
    if (m_targets.IsPageVisible(Page::ProgramFile)) m_targets.FilePageNextFocus();
}

void WelmarcKeypad::OnEscape() {
    m_targets.ShowPage(Page::ProgramFile, false);
    m_targets.ClearInputLine();
    SoftKeyState& state = m_softKeys.State();
    state.DeleteFile = 0;
    // At most one step moves from 10 to 11, and AutoStep wins when both stand at 10.
    if (state.AutoStep == 10)
        state.AutoStep = 11;
    else if (state.ProgramStep == 10)
        state.ProgramStep = 11;
}

void WelmarcKeypad::OnSpace() {
    if (!m_targets.IsPageVisible(Page::ProgramFile)) {
        TypeChar(L' ');
        return;
    }
    // Space is stricter than TypeChar here: it needs the focus on one of the two lines, so on the
    // list or Cancel it does not go into the name.
    const int focus = m_targets.FilePageFocus();
    if (focus == 1)
        m_targets.FileLineInsert(FileLine::Name, L' ');
    else if (focus == 4)
        m_targets.FileLineInsert(FileLine::Search, L' ');
}

void WelmarcKeypad::OnBackspace() {
    if (m_targets.IsPageVisible(Page::ProgramFile))
        m_targets.FilePageBackspace();
    else if (!ToolPageWithoutCaret())
        m_targets.InputBackspace();
}

void WelmarcKeypad::OnDelete() {
    if (m_targets.IsPageVisible(Page::ProgramFile)) {
        // Only the two line focuses delete a character; with the list or a button focused the key
        // does nothing.
        const int focus = m_targets.FilePageFocus();
        if (focus == 1)
            m_targets.FileLineDelete(FileLine::Name);
        else if (focus == 4)
            m_targets.FileLineDelete(FileLine::Search);
    } else if (m_targets.IsEditorViewVisible()) {
        // In the editor view Delete removes a word of the program, while Backspace still edits the
        // input line.
        m_targets.EditorDeleteWord();
    } else if (!ToolPageWithoutCaret()) {
        m_targets.InputDeleteChar();
    }
}

// The first match takes the key, so the order is the priority: file page, open menu lists, editor
// view, tool list, and the Display list last. Moving a test up would take the cursor from the
// screens below it.
void WelmarcKeypad::OnUpDown(Cursor cursor) {
    const SoftKeyState& state = m_softKeys.State();
    if (m_targets.IsPageVisible(Page::ProgramFile))
        m_targets.FilePageCursor(cursor);
    else if (state.AutoSelected && state.AutoStep == 0)
        m_targets.MenuSelect(MenuWindow::ProgramChoice, cursor);
    else if (state.ProgramSelected && state.ProgramStep == 0)
        m_targets.MenuSelect(MenuWindow::FileManagement, cursor);
    else if (state.ProgramSelected && state.ProgramStep == 1)
        m_targets.MenuSelect(MenuWindow::EditProgram, cursor);
    else if (m_targets.IsEditorViewVisible())
        m_targets.EditorCursorUpDown(cursor);
    else if (state.MdiSelected && (state.MdiStep == 0 || state.MdiStep == 1))
        m_targets.ToolListMove(cursor);
    else if (state.DisplaySelected)
        m_targets.MenuSelect(MenuWindow::Display, cursor);
}

// Two stages: the visible page reacts first, then either the tool list or the input line's caret.
// One key press can therefore move two things, such as the file page's cursor and the caret.
void WelmarcKeypad::OnLeftRight(Cursor cursor) {
    bool inputCaretMoved = false;
    if (m_targets.IsPageVisible(Page::ProgramFile)) {
        m_targets.FilePageCursor(cursor);
    } else if (m_targets.IsEditorViewVisible()) {
        m_targets.EditorViewCaret(cursor);
    } else if (m_targets.IsPageVisible(Page::ToolOffset) && m_targets.ToolPageCaretStarted()) {
        m_targets.InputCaretMove(cursor);
        // Records that the caret has had its step; without this the last line would move it a
        // second time for the same key.
        inputCaretMoved = true;
    }
    const SoftKeyState& state = m_softKeys.State();
    // In MDI steps 0 and 1 the list cursor takes the second stage, and the return keeps the caret
    // from following it.
    if (state.MdiSelected == 1 && (state.MdiStep == 0 || state.MdiStep == 1)) {
        m_targets.ToolListMove(cursor);
        return;
    }
    // The input line's caret follows, once per key.
    if (!inputCaretMoved) m_targets.InputCaretMove(cursor);
}

void WelmarcKeypad::OnPage(bool down) {
    if (m_targets.IsEditorViewVisible()) {
        // A running program keeps its view where the run put it.
        if (!m_targets.EditorRunMode()) m_targets.EditorViewPage(down);
    } else if (m_targets.IsPageVisible(Page::ToolOffset)) {
        m_targets.ToolPage(down);
    } else {
        // The work coordinate page is the fallback, called without testing whether it is visible.
        m_targets.WorkCoordinatePage(down);
    }
}

// The MDI steps are tested before page visibility, so in step 5 or 2 Enter belongs to them even if
// another page is showing.
void WelmarcKeypad::OnEnter() {
    SoftKeyState& state = m_softKeys.State();
    if (state.MdiSelected && state.MdiStep == 5) {
        m_targets.MdiEnter();
    } else if (state.MdiSelected && state.MdiStep == 2) {
        // The page handles Enter before the panel takes its current entry; swapped, the panel
        // would take the entry as it stood before the key.
        m_targets.WorkCoordinateEnter();
        m_targets.ApplyWorkZeroInput();
    } else if (m_targets.IsPageVisible(Page::ProgramFile)) {
        // A false result leaves the step and run mode unchanged, so Enter can be pressed again.
        if (m_targets.FilePageEnter()) {
            // AutoStep 10 means the file was picked for running: code and name are recorded and
            // the view enters run mode. Otherwise the program is for editing, and ProgramStep goes
            // to 2.
            if (state.AutoSelected && state.AutoStep == 10) {
                state.ProgramCode = m_controller.ProgramCode();
                m_targets.SetEditorRunMode(true);
                state.CurrentFileName = m_targets.FilePageProgramName();
            } else {
                state.ProgramStep = 2;
                m_softKeys.ShowPressedF2();
            }
        }
    } else if (m_targets.IsEditorViewVisible()) {
        m_targets.EditorInsertWord();
    } else if (m_targets.IsPageVisible(Page::ToolOffset)) {
        m_targets.ToolPageEnter();
    }
    // Runs last so that the calls above still find the typed text, and runs even when no branch
    // took the key.
    m_targets.ClearInputLine();
}

void WelmarcKeypad::OnUpper() {
    // SetUpperCase may store a value other than 0 or 1; any nonzero flag toggles to 0.
    m_upperCase = m_upperCase ? 0 : 1;
    m_targets.SetKeyLamp(kUpperKey, m_upperCase != 0);
}

}  // namespace welmarc
