/*
 * Turns control ids into actions on the KeypadScreen. OnCommand sorts an id into character,
 * function, soft or single-purpose key; characters pass through the SHIFT state into KeyIn, which
 * applies the rules of the page shown. Edit and INPUT keys must first pass the write-protect
 * check, while page and cursor keys go straight to OnPageKeyOf. The only state held here is
 * m_shift; the current page is asked for anew on each key.
 */
#include "keypad/mdi_keypad.h"

#include "keypad/mdi_keys.h"

#include <panelframe/input_ctrl.h>

#include <controllor/con.h>

#include <algorithm>

namespace ostrel::keypad {

const QString kWriteProtectText = QStringLiteral("WRITE PROTECT");

namespace {

constexpr int kEditMode = 0;

bool IsAxisLetter(wchar_t c)
{
    return c == L'X' || c == L'Y' || c == L'Z' || c == L'U' || c == L'V' || c == L'W';
}

bool IsAxisValueCharacter(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
}

}  // namespace

MdiKeypad::MdiKeypad(KeypadScreen& screen) : m_screen(screen) {}

bool MdiKeypad::OnCommand(int controlId)
{
    // The id groups do not overlap, so the order of these tests is free. OnCharacterKey relies on
    // this one, because it dereferences the lookup without a null check.
    if (FindCharacterKey(controlId) != nullptr) {
        OnCharacterKey(controlId);
        return true;
    }
    if (IsFunctionKey(controlId)) {
        m_screen.OnFunctionKey(controlId);
        return true;
    }
    if (IsSoftKey(controlId)) {
        m_screen.OnSoftKey(controlId);
        return true;
    }
    switch (controlId) {
    // SHIFT sets the flag and does not toggle it: a second press leaves it on until a character
    // key uses it.
    case kShift: m_shift = true; return true;
    case kCan: OnCan(); return true;
    case kDelete: OnEditKey(PageKey::Delete); return true;
    case kInsert: OnEditKey(PageKey::Insert); return true;
    case kAlter: OnEditKey(PageKey::Alter); return true;
    case kInput: OnInput(); return true;
    case kPageUp: OnPageKeyOf(PageKey::PageUp, {kPageOffset, kPageProgram, kPageMessage}); return true;
    case kPageDown: OnPageKeyOf(PageKey::PageDown, {kPageOffset, kPageProgram, kPageMessage}); return true;
    case kCursorUp: OnPageKeyOf(PageKey::CursorUp, {kPageOffset, kPageSystem, kPageProgram}); return true;
    case kCursorDown: OnPageKeyOf(PageKey::CursorDown, {kPageOffset, kPageSystem, kPageProgram}); return true;
    case kCursorLeft: OnPageKeyOf(PageKey::CursorLeft, {kPageOffset, kPageSystem, kPageProgram}); return true;
    case kCursorRight: OnPageKeyOf(PageKey::CursorRight, {kPageOffset, kPageSystem, kPageProgram}); return true;
    case kReset: conOnReset(); return true;
    case kHelp: return true;
    default: return false;
    }
}

void MdiKeypad::OnCharacterKey(int controlId)
{
    const CharacterKey& key = *FindCharacterKey(controlId);
    // With SHIFT pending, id 1006 types Q instead of N. The flag is then spent even if the page
    // shown ignores the character.
    const wchar_t character = m_shift ? key.shifted : key.plain;
    // The 6 key has no second character, so it leaves a pending SHIFT for
    // the next key.
    if (controlId != kKeySix)
        m_shift = false;
    KeyIn(character);
}

void MdiKeypad::KeyIn(wchar_t character)
{
    CInputCtrl& line = m_screen.KeyInLine();
    switch (m_screen.CurrentPage()) {
    case kPageProgram:
        line.AddChar(QChar(character));
        m_screen.ShowProgramInputTip();
        m_screen.OnProgramCharKey(character);
        break;
    case kPageOffset:
        line.AddChar(QChar(character));
        m_screen.OnOffsetKeyInChar();
        break;
    case kPageSystem:
    case kPageMessage:
    case kPageGraph:
        line.AddChar(QChar(character));
        break;
    case kPagePos:
        if (!m_screen.IsPositionRelativeView())
            break;
        // An axis letter starts a new entry, so the line is cleared first: typing X, 1, Y leaves
        // just Y. Digits, minus and point are taken only once an axis is selected; other
        // characters are dropped.
        if (IsAxisLetter(character)) {
            line.Clear();
            line.AddChar(QChar(character));
            m_screen.SelectPositionAxis(character);
        } else if (IsAxisValueCharacter(character) && m_screen.IsPositionAxisSelected()) {
            line.AddChar(QChar(character));
        }
        break;
    default:
        break;
    }
}

void MdiKeypad::OnCan()
{
    const ScreenPage page = m_screen.CurrentPage();
    if (page == kPageMessage)
        return;
    m_screen.KeyInLine().DeleteLastChar();
    if (page == kPageProgram)
        m_screen.ShowProgramInputTip();
}

bool MdiKeypad::PassesWriteProtect(bool editModeOnly)
{
    // The message line is written on both outcomes, so a key that passes also wipes the previous
    // message.
    const bool locked = conIsPrgLock() != 0 && (!editModeOnly || conSysModeCmp(kEditMode) != 0);
    m_screen.SetMessageText(locked ? kWriteProtectText : QString());
    return !locked;
}

void MdiKeypad::OnEditKey(PageKey key)
{
    // The check runs before the page test, so an edit key updates the message line on every page,
    // though only the program page gets the operation.
    if (PassesWriteProtect(true) && m_screen.CurrentPage() == kPageProgram)
        m_screen.OnPageKey(kPageProgram, key);
}

void MdiKeypad::OnInput()
{
    if (PassesWriteProtect(false))
        OnPageKeyOf(PageKey::Input, {kPageOffset, kPageSystem, kPageProgram});
}

void MdiKeypad::OnPageKeyOf(PageKey key, std::initializer_list<ScreenPage> pages)
{
    const ScreenPage page = m_screen.CurrentPage();
    // A page outside the list ignores the key silently; OnCommand still reports the id as handled.
    if (std::find(pages.begin(), pages.end(), page) != pages.end())
        m_screen.OnPageKey(page, key);
}

}  // namespace ostrel::keypad
