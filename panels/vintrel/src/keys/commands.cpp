// The click of any key of the window, and the keypad's character, edit and
// cursor keys.
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <controllor/con.h>

using namespace vintrel;
using namespace vintrel::keys;

// Tries the key groups in a fixed order, and the first that recognises the id ends the search.
// Mode, step, switch and plain keys come before the character keys, so an id claimed by an earlier
// group never reaches a later one. An id that nobody claims is ignored.
void CVintrelSYS::OnCommand(int controlId)
{
    if (const ModeKey* key = FindModeKey(controlId)) return OnModeKey(*key);
    if (const StepKey* key = FindStepKey(controlId)) return OnStepKey(*key);
    if (const SwitchKey* key = FindSwitchKey(controlId)) return OnSwitchKey(*key);
    if (RunPlainKey(controlId)) return;
    // Shift lasts for one character key. A key that types nothing in the present context still
    // counts as handled and still clears it.
    if (const CharacterKey key = CharacterKeyOf(controlId, KeyContext()); key.isKey) {
        if (key.typed) KeyIn(*key.typed);
        m_shift = 0;
        return;
    }
    if (OnEditKey(controlId)) return;
    // Which ids are cursor keys depends on the current page, so the same id may fall through to
    // the tests below on another page.
    if (const CursorAction action = CursorActionOf(controlId, m_currentPage); action != CursorAction::None)
        return OnCursorKey(action);
    // The range test relies on the soft key ids being consecutive from previous to next.
    if (controlId >= id::kSoftPrevious && controlId <= id::kSoftNext) return OnSoftKey(controlId);
    switch (controlId) {
    case kPosKey: OnPosKey(); break;
    case kPrgKey: OnPrgKey(); break;
    case kOftKey: OnOftKey(); break;
    case kParKey: OnParKey(); break;
    case kGraKey: OnGraKey(); break;
    case kSetKey: OnSetKey(); break;
    case kIndKey: OnIndKey(); break;
    case kEmergencyButton: OnEmergencyKey(); break;
    case kPowerOnButton: OnPowerOnKey(); break;
    case kPowerOffButton: OnPowerOffKey(); break;
    case id::kShift: m_shift = m_shift ? 0 : 1; break;
    case id::kFeedHold:
    case id::kCycleStop: RunFeedHold(); break;
    case id::kCycleStart:
    case id::kCycleStartButton: RunCycleStart(); break;
    default: break;
    }
}

// Returns true for each edit key even when the page or menu makes it do nothing, so that OnCommand
// looks no further.
bool CVintrelSYS::OnEditKey(int controlId)
{
    switch (controlId) {
    case id::kInsert:
        // While the page menu is up, Insert and Input empty the input line instead of acting on
        // the page.
        if (m_pageMenuFlag) m_inputLine.SetText(QString());
        else if (m_currentPage == kPrg) m_prg.OnInsertKey();
        return true;
    case id::kInput:
        // The page pointer is used unchecked, so InputPage must accept only pages for which
        // PageFor has an object.
        if (m_pageMenuFlag) m_inputLine.SetText(QString());
        else if (InputPage(m_currentPage)) PageFor(m_currentPage)->OnInputKey();
        return true;
    case id::kAlter:
        if (!m_pageMenuFlag && m_currentPage == kPrg) m_prg.OnAlterKey();
        return true;
    case id::kDelete:
        if (!m_pageMenuFlag && m_currentPage == kPrg) m_prg.OnDeleteKey();
        return true;
    case id::kCancel:
        if (!m_pageMenuFlag && InputPage(m_currentPage)) m_inputLine.DeleteLastChar();
        return true;
    default: return false;
    }
}

void CVintrelSYS::OnCursorKey(CursorAction action)
{
    CVintrelPage* page = PageFor(m_currentPage);
    // The current page number may have no page object, and cursor keys then do nothing.
    if (page == nullptr) return;
    switch (action) {
    case CursorAction::Up: page->OnCursorUp(); break;
    case CursorAction::Down: page->OnCursorDown(); break;
    case CursorAction::Left: page->OnCursorLeft(); break;
    case CursorAction::Right: page->OnCursorRight(); break;
    case CursorAction::PageUp: page->OnPageUp(); break;
    case CursorAction::PageDown: page->OnPageDown(); break;
    case CursorAction::None: break;
    }
}

void CVintrelSYS::KeyIn(char character)
{
    m_inputLine.AddChar(QChar::fromLatin1(character));
}

void CVintrelSYS::OnTypedCharacter(char character)
{
    // The SET page gets the raw character and filters it itself; elsewhere FilterTyped may change
    // or refuse it. Shift is cleared in each case, even after a refusal.
    if (m_currentPage == kSet) m_set->FilterChar(static_cast<unsigned char>(character));
    else if (const std::optional<char> typed = FilterTyped(m_currentPage, character)) KeyIn(*typed);
    m_shift = 0;
}
