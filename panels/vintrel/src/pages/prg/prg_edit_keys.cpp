// The edit and cursor keys on the program page: words inserted, altered
// and deleted at the cursor by the controller, each edit of the program
// saved at once; programs opened by O number from the cursor-down key.
#include "pages/prg/vintrel_prg.h"

#include "system/vintrel_sys.h"

#include <panelframe/program_texts.h>

#include <controllor/con.h>

namespace {

constexpr int kEditMode = 0;
constexpr int kMdiMode = 1;
constexpr int kMemMode = 2;

// conSysModeCmp answers nonzero when the controller is in the given mode.
bool InEditOrMdiMode()
{
    return conSysModeCmp(kEditMode) != 0 || conSysModeCmp(kMdiMode) != 0;
}

}  // namespace

void CVintrelPrg::SaveProgram()
{
    // The wide string needs a name of its own: c_str points into it, and it has to live until the
    // write returns.
    const std::wstring wide = m_programName.toStdWString();
    conSysWriteFile(wide.c_str(), 0);
}

void CVintrelPrg::ShowCursorNumber()
{
    int line = 0;
    int word = 0;
    m_programView.GetCursor(&line, &word);
    int buffer = 0;
    // Pads to five digits, so 12 shows as N00012.
    SetTitle(2, QString::asprintf("N%05d", conSysGetNNum(&line, &buffer)));
}

// One key with two jobs: it opens the program named in the key-in where searching applies, and
// otherwise moves the cursor down.
void CVintrelPrg::OnCursorDown()
{
    QString name;
    int number = -1;
    const bool isName = ReadProgramName(&name, &number);
    const QString text = KeyIn();
    // Edit mode searches in the three listed views only, memory mode in any view. Elsewhere the
    // typed text is ignored and the key just moves the cursor.
    const bool searching = (conSysModeCmp(kEditMode) != 0 &&
                            (m_view == kProgramText || m_view == kDirectory || m_view == kOpenedProgram)) ||
                           conSysModeCmp(kMemMode) != 0;
    if (searching) {
        // "O" alone stays typed, so that each press opens the next program.
        if (text == QStringLiteral("O")) {
            const int next = conSysGetNextPrgName();
            OpenProgram(panelframe::ProgramName(next), next, false);
            return;
        }
        // A rejected word ends the key press without moving the cursor; an accepted one that is no
        // program name goes on to the cursor move.
        if (!CheckProgramWord(text)) return;
        if (isName) {
            OpenProgram(name, number, true);
            return;
        }
    }
    if (!ProgramViewShown()) return;
    m_programView.CursorDown();
    ShowCursorNumber();
}

void CVintrelPrg::OnCursorUp()
{
    if (!ProgramViewShown()) return;
    m_programView.CursorUp();
    ShowCursorNumber();
}

void CVintrelPrg::OnCursorRight()
{
    if (ProgramViewShown()) {
        m_programView.NextWord();
        ShowCursorNumber();
    } else if (DirectoryShown()) {
        // With the directory shown, the sideways keys do the Insert key's work, which there means
        // creating the program whose name is typed.
        OnInsertKey();
    }
}

void CVintrelPrg::OnCursorLeft()
{
    if (ProgramViewShown()) {
        m_programView.PrevWord();
        ShowCursorNumber();
    } else if (DirectoryShown()) {
        OnInsertKey();
    }
}

void CVintrelPrg::OnPageUp()
{
    if (ProgramViewShown()) {
        // In line mode the page keys do nothing, and the directory is not scrolled instead.
        if (!m_programView.IsLineMode()) m_programView.PageUp();
    } else if (DirectoryShown()) {
        m_directory.ScrollPageUp();
    }
}

void CVintrelPrg::OnPageDown()
{
    if (ProgramViewShown()) {
        if (!m_programView.IsLineMode()) m_programView.PageDown();
    } else if (DirectoryShown()) {
        m_directory.ScrollPageDown();
    }
}

// With the program view shown, a typed word is inserted at the cursor and a typed program name
// creates that program; without it only the creation is left.
void CVintrelPrg::OnInsertKey()
{
    if (!InEditOrMdiMode()) return;
    QString name;
    int number = -1;
    const bool isName = ReadProgramName(&name, &number);
    const QString text = KeyIn();
    if (ProgramViewShown()) {
        int line = 0;
        int word = 0;
        m_programView.GetCursor(&line, &word);
        // This stands before the word check, so in MDI mode any key-in is dropped without a
        // message from that check, and the program stays as it was.
        if (conSysModeCmp(kMdiMode) != 0) {
            ClearKeyIn();
            m_programView.RestoreCursor(&line, &word);
            return;
        }
        if (!CheckProgramWord(text)) return;
        // Text beginning with O that is no valid name matches neither branch: nothing is inserted
        // and it stays typed.
        if (!isName && !text.isEmpty() && !text.startsWith(QLatin1Char('O'))) {
            const std::wstring wide = text.toStdWString();
            int buffer = 0;
            // Line and word go in by address, and RestoreCursor uses what the call leaves in them.
            // A null table means there is nothing new to show or save, but the key-in is cleared
            // all the same.
            if (ProgramWordTable* table = conSysInsertEdit(wide.c_str(), &line, &word, &buffer)) {
                m_programView.SetProgram(table);
                SaveProgram();
            }
            ClearKeyIn();
            m_programView.RestoreCursor(&line, &word);
        } else if (isName && MayCreate(name)) {
            // A name that already exists is not created again; only the cursor is put back.
            if (ProgramExists(name, number)) m_programView.RestoreCursor(&line, &word);
            else CreateListed(name, number);
        }
        return;
    }
    if (m_view != kProgramText && m_view != kDirectory) return;
    // Program 0 is made from the program text only, not from the directory.
    if (CheckProgramWord(name) && number > 0 && isName && MayCreate(name) && !ProgramExists(name, number))
        CreateListed(name, number);
}

void CVintrelPrg::OnAlterKey()
{
    if (!InEditOrMdiMode()) return;
    // MDI mode passes the check above but stops here: words are altered in edit mode only.
    if (!ProgramViewShown() || conSysModeCmp(kEditMode) == 0) return;
    const QString text = KeyIn();
    // A program name may not replace a word; it stays in the key-in for the keys that open, create
    // or delete programs.
    if (text.isEmpty() || panelframe::IsValidProgramName(text)) return;
    int line = 0;
    int word = 0;
    m_programView.GetCursor(&line, &word);
    const std::wstring wide = text.toStdWString();
    int buffer = 0;
    if (ProgramWordTable* table = conSysReplaceEdit(wide.c_str(), &line, &word, &buffer)) {
        // The new table is shown before the cursor is restored, so that the position applies to
        // the altered program.
        m_programView.SetProgram(table);
        m_programView.RestoreCursor(&line, &word);
        SaveProgram();
    }
    ClearKeyIn();
}

// Deletes either a whole program or the word at the cursor, depending on the view and the typed
// text.
void CVintrelPrg::OnDeleteKey()
{
    if (!InEditOrMdiMode()) return;
    const QString text = KeyIn();
    if (m_view == kProgramText || m_view == kDirectory) {
        if (!CheckProgramWord(text)) return;
        // Only in these two views is a typed name taken as the program to delete. Other text that
        // passes the check falls through: the word at the cursor goes, whatever was typed, and the
        // key-in is cleared.
        if (panelframe::IsValidProgramName(text)) {
            DeleteProgram(text);
            return;
        }
    }
    if (!ProgramViewShown()) return;
    int line = 0;
    int word = 0;
    m_programView.GetCursor(&line, &word);
    const bool edit = conSysModeCmp(kEditMode) != 0;
    // MDI mode deletes from the MDI text, which has no file.
    int buffer = edit ? 0 : 1;
    if (ProgramWordTable* table = conSysDelteEdit(&line, &word, &buffer)) {
        m_programView.SetProgram(table);
        // Saving is tied to edit mode because SaveProgram writes under m_programName, which is not
        // where the MDI text belongs.
        if (edit) SaveProgram();
    }
    m_programView.RestoreCursor(&line, &word);
    ClearKeyIn();
}
