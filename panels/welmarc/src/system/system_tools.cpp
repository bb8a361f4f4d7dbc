// The Welmarc window's side of the keys that reach the tool table page and
// the work coordinate page: the soft keys' choice of table, the cell cursor,
// the page keys and Enter with the input line's text.
#include "system/welmarc_system.h"

using namespace welmarc;

void WelmarcSystem::ShowToolPage(bool offsetList)
{
    m_offsetPage.SetTableMode(offsetList);
    m_offsetPage.ShowCurrentTable();
    m_offsetPage.show();
}

bool WelmarcSystem::ToolPageCaretStarted() const
{
    return m_offsetPage.CaretStarted();
}

void WelmarcSystem::ToolListMove(Cursor cursor)
{
    CCtrlListCustomized& list = m_offsetPage.CurrentList();
    switch (cursor) {
    case Cursor::Up: list.CursorUp(); break;
    case Cursor::Down: list.CursorDown(); break;
    case Cursor::Left: list.CursorLeft(); break;
    case Cursor::Right: list.CursorRight(); break;
    }
}

void WelmarcSystem::ToolPage(bool down)
{
    if (down)
        m_offsetPage.PageDown();
    else
        m_offsetPage.PageUp();
}

void WelmarcSystem::ToolPageEnter()
{
    m_offsetPage.OnEnterKey(m_inputLine.Text());
}

// The input line is left as typed: the right-hand panel reads the same text
// next, and the keys empty the line after both.
void WelmarcSystem::WorkCoordinateEnter()
{
    m_workCoordinatePage.OnEnterKey(m_inputLine.Text());
}

void WelmarcSystem::WorkCoordinatePage(bool down)
{
    if (down)
        m_workCoordinatePage.PageDown();
    else
        m_workCoordinatePage.PageUp();
}
