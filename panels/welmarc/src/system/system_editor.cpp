// The Welmarc window's program services: the editor page and its program
// view, the program file page and its keys, the program the automatic run
// starts from, the program-choice lists and the file page's placement.
#include "metrics/welmarc_metrics.h"
#include "system/welmarc_system.h"

#include <controllor/con.h>

using namespace welmarc;

namespace {

// Any value other than Name selects the search line. The reference is to the page's own line, so
// edits act on it directly.
CInputCtrlST& FileLineOf(CWINWelmarcDialog& page, FileLine line)
{
    return line == FileLine::Name ? page.FileNameLine() : page.SearchLine();
}

}  // namespace

// ---- For the exports ----

QWidget* WelmarcSystem::GetProgramView()
{
    return &m_editorPage.ProgramView();
}

// Asks the program view itself. Qt reports a widget as visible only while its parents are shown
// too, so a hidden editor page gives false.
bool WelmarcSystem::IsProgramOpenForEdit()
{
    return m_editorPage.ProgramView().isVisible();
}

// Both outputs receive the same text, the file page's program name.
void WelmarcSystem::GetCurrentProgram(std::wstring& path, std::wstring& name)
{
    path = m_filePage.ProgramName().toStdWString();
    name = path;
}

// Loads the program of NC buffer 0 with the cursor reset first, so that no old position is applied
// to the new text. The run flag and the view's line mode are cleared together to keep them in
// step, and a single repaint at the end shows the result.
void WelmarcSystem::ReloadProgramText()
{
    CEditStatic& view = m_editorPage.ProgramView();
    view.ResetCursor();
    int buffer = 0;
    view.SetProgram(conSysGetCode(&buffer));
    m_editorRunMode = false;
    view.SetLineMode(false);
    view.repaint();
}

// ---- The editor's program view ----

bool WelmarcSystem::IsEditorViewVisible() const
{
    return IsPageVisible(Page::Editor);
}

void WelmarcSystem::SetEditorRunMode(bool running)
{
    // The view follows the run line by line while the flag is set.
    m_editorRunMode = running;
    m_editorPage.ProgramView().SetLineMode(running);
    m_editorPage.ProgramView().repaint();
}

bool WelmarcSystem::EditorRunMode() const
{
    return m_editorRunMode;
}

// Does not reset the cursor; RestartEditorProgram is the variant that does.
void WelmarcSystem::LoadEditorProgram(ProgramWordTable* code)
{
    m_editorPage.ProgramView().SetProgram(code);
    m_editorPage.ProgramView().repaint();
}

void WelmarcSystem::RestartEditorProgram(ProgramWordTable* code)
{
    CEditStatic& view = m_editorPage.ProgramView();
    view.ResetCursor();
    view.SetProgram(code);
    view.repaint();
}

// SetCursor takes pointers, so the values are passed as locals. The cursor goes to word 0 of the
// line, with the redraw flag set.
void WelmarcSystem::SetEditorLine(int line)
{
    int word = 0;
    bool redraw = true;
    m_editorPage.ProgramView().SetCursor(&line, &word, &redraw);
}

void WelmarcSystem::ReplaceEditorWord()
{
    m_editorPage.ReplaceWord();
}

void WelmarcSystem::EditorInsertWord()
{
    m_editorPage.InsertWord();
}

void WelmarcSystem::EditorDeleteWord()
{
    m_editorPage.DeleteWord();
}

// Left and Right are ignored here; EditorViewCaret handles them.
void WelmarcSystem::EditorCursorUpDown(Cursor cursor)
{
    if (cursor == Cursor::Up) m_editorPage.CursorUp();
    else if (cursor == Cursor::Down) m_editorPage.CursorDown();
}

// Moves by whole words, not characters. Up and Down are ignored.
void WelmarcSystem::EditorViewCaret(Cursor cursor)
{
    if (cursor == Cursor::Left) m_editorPage.ProgramView().PrevWord();
    else if (cursor == Cursor::Right) m_editorPage.ProgramView().NextWord();
}

void WelmarcSystem::EditorViewPage(bool down)
{
    if (down) m_editorPage.ProgramView().PageDown();
    else m_editorPage.ProgramView().PageUp();
}

// Reads the table kept in the soft-key state, not the one in the view. LoadEditorProgram and
// RestartEditorProgram change only the view, so the two can differ.
ProgramWordTable* WelmarcSystem::StoredProgram() const
{
    return m_softKeys.State().ProgramCode;
}

// ---- The program file page ----

void WelmarcSystem::SetFilePageTitle(const QString& title)
{
    m_filePage.SetTitle(title);
}

QString WelmarcSystem::FilePageProgramName() const
{
    return m_filePage.ProgramName();
}

int WelmarcSystem::FilePageFocus() const
{
    return m_filePage.Focus();
}

void WelmarcSystem::FilePageNextFocus()
{
    m_filePage.NextFocus();
}

// The page decides what a direction does, unlike the editor, where this class splits the
// directions over two methods.
void WelmarcSystem::FilePageCursor(Cursor cursor)
{
    switch (cursor) {
    case Cursor::Up: m_filePage.OnUpKey(); break;
    case Cursor::Down: m_filePage.OnDownKey(); break;
    case Cursor::Left: m_filePage.OnLeftKey(); break;
    case Cursor::Right: m_filePage.OnRightKey(); break;
    }
}

bool WelmarcSystem::FilePageEnter()
{
    return m_filePage.OnEnterKey();
}

void WelmarcSystem::FilePageBackspace()
{
    m_filePage.OnBackspace();
}

void WelmarcSystem::FileLineInsert(FileLine line, wchar_t character)
{
    // A QChar is one UTF-16 unit, so each call inserts a single such unit.
    FileLineOf(m_filePage, line).InsertChar(QChar(static_cast<char16_t>(character)));
}

void WelmarcSystem::FileLineDelete(FileLine line)
{
    FileLineOf(m_filePage, line).DeleteChar();
}

void WelmarcSystem::PlaceFileDialog()
{
    // Over the middle of the screen, above every other window.
    const WelmarcMetrics& metrics = PluginMetrics();
    // The margins are 6 % of the width and 22 % of the height, truncated and taken off on both
    // sides. A 1024 x 768 screen gives a = 61 and b = 168, so the page is 902 x 432.
    const int a = static_cast<int>(metrics.screenWidth * 0.06);
    const int b = static_cast<int>(metrics.screenHeight * 0.22);
    // The metrics are offsets within this window, so its global origin is added to get a position
    // on the desktop.
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    m_filePage.setGeometry(origin.x() + metrics.screenLeft + a, origin.y() + metrics.screenTop + b,
                           metrics.screenWidth - 2 * a, metrics.screenHeight - 2 * b);
    // Shown only after the geometry is set, so the page appears in its place at once.
    m_filePage.show();
}

// ---- The program-choice lists ----

void WelmarcSystem::ShowRunProgramChoice()
{
    // Only opens the list; no program is chosen or loaded by this call.
    ShowList(ListLayout(PopupList::ProgramChoice));
}

void WelmarcSystem::ShowEditProgramChoice()
{
    ShowList(ListLayout(PopupList::EditProgram));
}
