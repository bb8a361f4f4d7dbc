// What the keypad keys do, the character route, the key-in cursor and the
// PC keys. The pages get their keys through their key operations.
#include "system/tarvisk_sys.h"

#include "keypad/key_table.h"

#include <panelframe/gdi.h>

#include <controllor/con.h>

#include <algorithm>

using namespace tarvisk::keypad;

namespace {

constexpr int kAllKeyInLines = 5;
constexpr int kSearchKeyInLines = 4;

bool DiagnosisUsesKeyIn(int view) { return view >= 8 && view <= 11; }

}  // namespace

void CTarviskSys::OnKeyClicked(int id)
{
    PressKey(id);
}

// Tries characters first, then soft keys, then cursor keys, and leaves the rest to the switch, so
// an id found by an earlier lookup never reaches a later one. PC and external keys that stand for
// a keypad key come through here as clicks do.
void CTarviskSys::PressKey(int id)
{
    if (const auto characters = CharactersOfKey(id)) {
        OnKeyChar(shift ? characters->shifted : characters->plain);
        return;
    }
    if (const int soft = SoftKeyIndex(id); soft >= 0) {
        OnSoftKey(soft);
        return;
    }
    if (CursorKeyIndex(id) >= 0) {
        OnCursorKeyPressed(id);
        return;
    }
    switch (id) {
    case kMonitorKey:
    case kToolParamKey:
    case kEditMdiKey:
    // The subtraction gives the page number, so the four ids must stay consecutive and in page
    // order.
    case kDiagnosisKey: ShowPage(id - kMonitorKey); break;
    case kResetKey: conOnReset(); break;
    // A latch: typing a character does not release it here, a second press does.
    case kShiftKey: shift = !shift; break;
    case kEobKey:
        // Shifted, the key types ] whichever page is open; unshifted, it acts only while the
        // program page takes typing.
        if (shift) {
            OnKeyChar(L']');
        } else if (page_ == 2 && prgPage_.TakesTyping()) {
            NotePageKey(2, "OnEob");
            prgPage_.OnEob();
        }
        break;
    case kInputKey:
        if (page_ >= 0 && page_ <= 3) {
            NotePageKey(page_, "OnInput");
            PageWidget(page_).OnInput(this);
        }
        break;
    case kDeleteKey: OnDeleteOrCancel(false); break;
    case kCancelKey: OnDeleteOrCancel(true); break;
    default: break;  // SFG, F0, F1, F2
    }
}

// Typed characters go to the program page while it takes typing and otherwise to the active key-in
// line, whatever page is open.
void CTarviskSys::OnKeyChar(wchar_t ch)
{
    if (page_ == 2 && prgPage_.TakesTyping()) {
        NotePageKey(2, "OnCharKey", static_cast<int>(ch));
        prgPage_.OnCharKey(ch);
    } else {
        KeyInLine(activeLine).InsertChar(ch);
    }
    RedrawKeyIn();
}

void CTarviskSys::OnSoftKey(int index)
{
    const bool outer = index == 0 || index == 6;
    if (outer) {
        if (page_ == 0) {
            if (posPage_.view == CPagePos::kSearchView) {
                if (index == 0)
                    posPage_.ProgramListPageUp();
                else
                    posPage_.ProgramListPageDown();
            }
            posPage_.update();
        } else if (page_ >= 1 && page_ <= 3) {
            NotePageKey(page_, "OnSoftKey", index);
            PageWidget(page_).OnSoftKey(index);
        }
        return;
    }
    // The program page has no use for the fifth key; the bar stays as it is.
    if (index == 5 && page_ == 2) return;
    // Page 3 is not asked about key 5, yet the bar still selects it below.
    const bool pageCalled = page_ == 0 || page_ == 1 || page_ == 2 || (page_ == 3 && index != 5);
    if (pageCalled) {
        NotePageKey(page_, "OnSoftKey", index);
        const bool answered = PageWidget(page_).OnSoftKey(index);
        // A refused key leaves the bar unchanged on page 1, and on page 2 except for key 1; the
        // answers of pages 0 and 3 are ignored.
        const bool stops = page_ == 1 || (page_ == 2 && index != 1);
        if (stops && !answered) return;
    }
    // Soft keys 1 to 5 stand for bar items 0 to 4.
    softKeyBar_.Select(index - 1, 1);
}

// Delete and cancel edit the key-in line in the search view and in diagnosis views 8 to 11, go to
// the page itself on pages 1 and 2, and do nothing elsewhere.
void CTarviskSys::OnDeleteOrCancel(bool cancel)
{
    const bool keyInLine = (page_ == 0 && posPage_.view == CPagePos::kSearchView) ||
                           (page_ == 3 && DiagnosisUsesKeyIn(dgnPage_.view));
    if (keyInLine) {
        CEditBox& line = KeyInLine(activeLine);
        if (cancel)
            line.Clear();
        else
            line.DeleteChar();
        RedrawKeyIn();
    } else if (page_ == 1 || page_ == 2) {
        NotePageKey(page_, cancel ? "OnCancelKey" : "OnDelete");
        if (cancel)
            PageWidget(page_).OnCancelKey();
        else
            PageWidget(page_).OnDelete();
    }
}

void CTarviskSys::OnCursorKeyPressed(int id)
{
    const int key = CursorKeyIndex(id);
    if (page_ == 2 || page_ == 3) {
        NotePageKey(page_, "OnCursorKey", key);
        PageWidget(page_).OnCursorKey(key);
        return;
    }
    const bool search = page_ == 0 && posPage_.view == CPagePos::kSearchView;
    const int offsetView = page_ == 1 ? ofsPage_.view : -1;
    if (id == kLeftKey) {
        if (search || offsetView == 0 || offsetView == 1 || offsetView == 3) KeyInCursorLeft();
    } else if (id == kRightKey) {
        if (search || offsetView == 1 || offsetView == 3)
            KeyInCursorRight(kSearchKeyInLines);
        else if (offsetView == 0)
            KeyInCursorRight(kAllKeyInLines);
    }
}

void CTarviskSys::KeyInCursorLeft()
{
    CEditBox& line = KeyInLine(activeLine);
    const int length = static_cast<int>(line.Text().size());
    const int cursor = line.Cursor();
    const int next = std::max(cursor, 0) + 1;
    // A negative MaxLength means no limit. With 8 of 8 characters the cursor stops at 7; with 3 of
    // 8 it goes on to 3, one place before the first character.
    const bool full = line.MaxLength() >= 0 && length >= line.MaxLength();
    // A full line keeps its cursor on its first character.
    if (length > 0 && cursor < length && (!full || next <= length - 1)) {
        line.SetCursor(next);
    } else if (activeLine > 0) {
        line.Deactivate();
        --activeLine;
        KeyInLine(activeLine).Activate();
    }
    RedrawKeyIn();
}

void CTarviskSys::KeyInCursorRight(int lineCount)
{
    CEditBox& line = KeyInLine(activeLine);
    const int count = std::min(lineCount, kKeyInLineCount);
    // Stepping right ends at 0 and does not return to -1. From there, or on an empty line, the
    // next line is taken, up to the last one allowed.
    if (!line.Text().isEmpty() && line.Cursor() > 0) {
        line.SetCursor(line.Cursor() - 1);
    } else if (activeLine < count - 1) {
        line.Deactivate();
        ++activeLine;
        KeyInLine(activeLine).Activate();
    }
    RedrawKeyIn();
}

void CTarviskSys::OnEnterKey()
{
    // Enter is INPUT on page 0 and at level 1, view 0 of the program page; elsewhere it is EOB,
    // which still types ] under shift.
    const bool input = page_ == 0 || (page_ == 2 && prgPage_.level == 1 && prgPage_.view == 0);
    PressKey(input ? kInputKey : kEobKey);
}

BOOL CTarviskSys::PreTranslateMessage(platform::MSG* message)
{
    if (message == nullptr || message->message != WM_KEYDOWN) return TRUE;
    const PcKeyAction action = PcKeyOf(message->wParam);
    switch (action.kind) {
    case PcKeyAction::Character: OnKeyChar(static_cast<wchar_t>(action.value)); break;
    case PcKeyAction::Key: PressKey(action.value); break;
    case PcKeyAction::Enter: OnEnterKey(); break;
    case PcKeyAction::None: break;
    }
    return TRUE;
}

void CTarviskSys::NotePageKey(int page, const char* operation, int argument)
{
    // Callers report before the page operation runs; without an observer nothing happens.
    if (pageKeyObserver) pageKeyObserver(page, operation, argument);
}

void CTarviskSys::RedrawKeyIn()
{
    if (isVisible()) repaint(panelframe::ToQRect(keyInRect_));
}
