// The MDI keypad's keys on the screen's pages: the keypad decides which page
// takes a key, the window runs that page's operation.
#include "system/ostrel_system.h"

using ostrel::keypad::PageKey;

void OstrelSystem::KeyIn(wchar_t character)
{
    // The key-in line is made in OnInitDialog; characters that arrive earlier are dropped.
    if (m_keyInLine)
        m_keypad.KeyIn(character);
}

void OstrelSystem::SetMessageText(const QString& text)
{
    // This is the red left cell, which EmptyMessageCell clears again on the function keys.
    m_messageLine.SetCellText(text, 0, 0);
}

void OstrelSystem::OnPageKey(ScreenPage page, PageKey key)
{
    // Delete, Insert and Alter act on the program page alone. Its other keys leave this switch and
    // take the common path below.
    if (page == kPageProgram && m_programPage) {
        switch (key) {
        case PageKey::Delete: m_programPage->OnDeleteKey(); return;
        case PageKey::Insert: m_programPage->OnInsertKey(); return;
        case PageKey::Alter: m_programPage->OnAlterKey(); return;
        default: break;
        }
    }
    // Page returns null for an unknown number, and for the program and offset pages until
    // OnInitDialog has made them.
    OstrelScreenPage* target = Page(page);
    if (target == nullptr)
        return;
    switch (key) {
    case PageKey::Input: target->OnInputKey(); break;
    case PageKey::PageUp: target->OnPageUp(); break;
    case PageKey::PageDown: target->OnPageDown(); break;
    case PageKey::CursorUp: target->OnCursorUp(); break;
    case PageKey::CursorDown: target->OnCursorDown(); break;
    case PageKey::CursorLeft: target->OnCursorLeft(); break;
    case PageKey::CursorRight: target->OnCursorRight(); break;
    // Edit keys meant for a page other than the program page end here without effect.
    case PageKey::Delete:
    case PageKey::Insert:
    case PageKey::Alter: break;
    }
}

void OstrelSystem::ShowProgramInputTip()
{
    if (m_programPage)
        m_programPage->ShowInputTip();
}

void OstrelSystem::OnProgramCharKey(wchar_t character)
{
    if (m_programPage)
        m_programPage->OnCharKey(character);
}

void OstrelSystem::OnOffsetKeyInChar()
{
    // Which offset page this is, milling or turning, was settled in OnInitDialog.
    if (m_offsetPage)
        m_offsetPage->OnKeyInChar();
}

bool OstrelSystem::IsPositionRelativeView() const
{
    return m_posPage.IsView(CPagePos::kRel);
}

bool OstrelSystem::IsPositionAxisSelected() const
{
    return m_posPage.IsAxisSelected();
}

void OstrelSystem::SelectPositionAxis(wchar_t axis)
{
    m_posPage.SelectAxis(axis);
}
