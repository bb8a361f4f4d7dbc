// The offset page's keys: soft keys, the return key, typed characters and
// the OFS key change the state by the rules of offset_state; cursor and page
// keys move the cursor of the list shown.
#include "pages/offset_page.h"

#include <platform/msg.h>

using namespace ostrel::offset;

void CPageOffset::OnSoftKey(int key)
{
    Apply(ostrel::offset::OnSoftKey(m_state, key, IsTurning()));
}

void CPageOffset::OnInputKey() { OnSoftKey(5); }

void CPageOffset::OnReturnKey()
{
    Apply(ostrel::offset::OnReturnKey(m_state, IsTurning()));
}

void CPageOffset::OnKeyInChar()
{
    Apply(ostrel::offset::OnKeyInChar(m_state));
}

void CPageOffset::OnKeypadKey(ostrel::keypad::PageKey key)
{
    using ostrel::keypad::PageKey;
    switch (key) {
    case PageKey::Input: OnInputKey(); break;
    case PageKey::PageUp: OnPageUp(); break;
    case PageKey::PageDown: OnPageDown(); break;
    case PageKey::CursorUp: OnCursorUp(); break;
    case PageKey::CursorDown: OnCursorDown(); break;
    case PageKey::CursorLeft: OnCursorLeft(); break;
    case PageKey::CursorRight: OnCursorRight(); break;
    default: break;
    }
}

void CPageOffset::NextSubPage()
{
    KeyOutcome outcome{ostrel::offset::NextSubPage(m_state)};
    Apply(outcome);
}

void CPageOffset::Apply(const KeyOutcome& outcome)
{
    const OffsetState before = m_state;
    m_state = outcome.state;
    if (outcome.clearKeyIn)
        ClearKeyIn();
    // A lathe shows another part of the table in each view: whatever changed
    // the view also reloads the list, so that it never shows the other view.
    const bool otherRows = OffsetTableRow(0, before.view, IsTurning()) != OffsetTableRow(0, m_state.view, IsTurning());
    if (outcome.reloadOffsets || otherRows)
        RefreshOffsets();
    if (outcome.refresh) {
        ShowSubPage();
        UpdateSoftKeys();
    }
    RunOperation(outcome.operation);
}

void CPageOffset::MoveCursor(WPARAM offsetKey, void (CCtrlListCustomized::*settingMove)(),
                             int (CCustomListCtrl::*workMove)())
{
    switch (m_state.subPage) {
    case kOffsetSub: m_offsetList.HandleKey(offsetKey); break;
    case kSettingSub:
        if (settingMove != nullptr)
            (m_settingList.*settingMove)();
        break;
    default:
        (m_workList.get()->*workMove)();
        UpdateWorkLabel();
        break;
    }
}

void CPageOffset::OnCursorUp() { MoveCursor(VK_UP, &CCtrlListCustomized::CursorUp, &CCustomListCtrl::KeyUp); }
void CPageOffset::OnCursorDown() { MoveCursor(VK_DOWN, &CCtrlListCustomized::CursorDown, &CCustomListCtrl::KeyDown); }
void CPageOffset::OnCursorLeft() { MoveCursor(VK_LEFT, nullptr, &CCustomListCtrl::KeyLeft); }
void CPageOffset::OnCursorRight() { MoveCursor(VK_RIGHT, nullptr, &CCustomListCtrl::KeyRight); }
void CPageOffset::OnPageUp() { MoveCursor(VK_PRIOR, &CCtrlListCustomized::ScrollPageUp, &CCustomListCtrl::PageUp); }
void CPageOffset::OnPageDown() { MoveCursor(VK_NEXT, &CCtrlListCustomized::ScrollPageDown, &CCustomListCtrl::PageDown); }
