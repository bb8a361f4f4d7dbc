// The program page's editing keys: INSERT, ALTER, DELETE, the end-of-block
// key after a program name, and the cursor and page keys. The controller
// edits the buffers and hands back tables and edit positions; the page only
// shows them.
#include "pages/program_messages.h"
#include "pages/program_names.h"
#include "pages/program_page.h"
#include "system/ostrel_system.h"

using namespace ostrel::program;

namespace {

// Both texts are shown through ShowMessage when a key is refused; the handler then returns without
// editing.
const QString kFormatError = QStringLiteral("FORMAT ERROR");
const QString kWrongMode = QStringLiteral("WRONG MODE");

}  // namespace

void CPagePrg::ShowMessage(const QString& text)
{
    if (Owner() != nullptr)
        Owner()->MessageLine().SetCellText(text, 0, 0);
}

// Returns true when the key-in is refused, with FORMAT ERROR already shown, so callers simply
// return. The limit itself passes: 1023 characters are taken, 1024 are not.
bool CPagePrg::KeyInTooLong()
{
    if (KeyInText().size() <= kMaxKeyInText)
        return false;
    ShowMessage(kFormatError);
    return true;
}

// The machine's mode, which the page's own follows by notification.
bool CPagePrg::InEditOrMdiMode()
{
    return conSysModeCmp(kEdit) != 0 || conSysModeCmp(kMdi) != 0;
}

// Picks the controller buffer for word edits: 0 in EDIT, 1 for the MDI program on its own screen,
// -1 for every other combination. Callers must test for -1 before handing the number to the
// controller.
int CPagePrg::EditBuffer() const
{
    if (m_pageMode == kEdit)
        return 0;
    return m_pageMode == kMdi && m_state.screen == kMdiScreen ? 1 : -1;
}

// Called after a cursor move: the title strip takes its sequence number from the new line, and the
// tip line takes the format of the word now under the cursor.
void CPagePrg::ShowCursorPlace()
{
    int line = 0;
    int word = 0;
    m_view.GetCursor(&line, &word);
    ShowSequenceNumber(line);
    ShowWordFormat();
}

// With an invalid name only the number changes, to -1, and the name keeps what the caller put
// there. Callers pass copies of the current name and number, so a mistyped name leaves the page's
// own untouched.
bool CPagePrg::ParseInputProgramName(QString* name, int* number)
{
    const QString text = KeyInText();
    if (!IsValidProgramName(text)) {
        *number = -1;
        return false;
    }
    *number = ProgramNumber(text);
    *name = ProgramName(*number);
    return true;
}

// Judges only text that begins with O; empty text and other words pass. Something must follow the
// O, and no second O may appear: "O" and "O12O3" get FORMAT ERROR, "O12" passes.
bool CPagePrg::CheckOFormat(const QString& text)
{
    if (!text.startsWith(QLatin1Char('O')))
        return true;
    if (text.size() > 1 && text.count(QLatin1Char('O')) == 1)
        return true;
    ShowMessage(kFormatError);
    return false;
}

// True means the program was already listed and its box has been shown. False covers a name that
// is too long, a failed creation and also a successful one, so callers must not read it as
// failure.
bool CPagePrg::CreateNamedProgram(const QString& name, int number)
{
    // Names are padded to four digits: 9999 gives the five characters of "O9999", while 10000
    // would give six and is refused.
    if (name.size() > kMaxProgramName) {
        ShowMessage(kFormatError);
        return false;
    }
    if (ProgramExists(&number))
        return true;
    if (CreateProgram(name)) {
        // Name and number are set before RegisterNewProgram, which takes the number to list from
        // m_currentNumber.
        m_currentProgram = name;
        m_currentNumber = number;
        RegisterNewProgram();
    }
    return false;
}

// Last step of the word edits. A null table means nothing was edited: the view keeps its table,
// but the key-in is cleared and the cursor put back all the same. The cursor is restored after
// SetProgram so that it applies to the new table.
void CPagePrg::ShowEdit(ProgramWordTable* table, int line, int word)
{
    if (table != nullptr)
        m_view.SetProgram(table);
    ClearKeyInLine();
    m_view.RestoreCursor(&line, &word);
}

// Acts only on a semicolon after text that begins with O; all other characters are left alone. The
// semicolon is taken out before the name is checked, so "O1234;" is judged as "O1234".
void CPagePrg::OnCharKey(wchar_t character)
{
    if (character != L';')
        return;
    QString text = KeyInText();
    if (!text.startsWith(QLatin1Char('O')) || KeyInTooLong())
        return;
    text.remove(QLatin1Char(';'));
    if (conSysModeCmp(kEdit) == 0) {
        ShowMessage(kWrongMode);
        return;
    }
    if (!IsValidProgramName(text)) {
        ShowMessage(kFormatError);
        return;
    }
    const int number = ProgramNumber(text);
    CreateNamedProgram(ProgramName(number), number);
}

// With the program text visible, a program name creates a program in EDIT and other text is
// inserted as words at the cursor. With it hidden, only a valid program name is accepted.
void CPagePrg::OnInsertKey()
{
    if (!InEditOrMdiMode()) {
        ShowMessage(kWrongMode);
        return;
    }
    if (KeyInTooLong())
        return;
    const QString text = KeyInText();
    // The page's program name changes only with a program created.
    QString name = m_currentProgram;
    int number = m_currentNumber;
    const bool named = ParseInputProgramName(&name, &number);
    if (m_view.isVisible()) {
        int line = 0;
        int word = 0;
        m_view.GetCursor(&line, &word);
        ProgramWordTable* table = nullptr;
        if (m_pageMode == kEdit) {
            if (!CheckOFormat(text))
                return;
            // A listed name has shown its box; the cursor stays.
            if (named && !CreateNamedProgram(name, number))
                return;
            // Text beginning with O is never inserted as a word. With no table made here, ShowEdit
            // below only clears the key-in and restores the cursor.
            if (!named && !text.isEmpty() && !text.startsWith(QLatin1Char('O'))) {
                int buffer = 0;
                const std::wstring wide = text.toStdWString();
                table = conSysInsertEdit(wide.c_str(), &line, &word, &buffer);
            }
        } else {
            // MDI: only the MDI program takes words.
            if (m_state.screen == kProgramScreen)
                return;
            if (!named && m_state.screen == kMdiScreen && !text.isEmpty()) {
                int buffer = 1;
                const std::wstring wide = text.toStdWString();
                table = conSysInsertEdit(wide.c_str(), &line, &word, &buffer);
            }
        }
        ShowEdit(table, line, word);
        return;
    }
    if (m_state.screen != kProgramScreen && m_state.screen != kDirectoryScreen)
        return;
    if (!CheckOFormat(name))
        return;
    if (!named) {
        ShowMessage(kFormatError);
        return;
    }
    CreateNamedProgram(name, number);
}

void CPagePrg::OnAlterKey()
{
    if (!InEditOrMdiMode()) {
        ShowMessage(kWrongMode);
        return;
    }
    if (KeyInTooLong())
        return;
    const QString text = KeyInText();
    // A program name is no word to alter; the program shown keeps its name.
    QString name = m_currentProgram;
    int number = m_currentNumber;
    const bool named = ParseInputProgramName(&name, &number);
    // Words can be altered only where they are shown, and an empty key-in leaves the word under
    // the cursor as it is.
    if (!m_view.isVisible() || text.isEmpty() || named)
        return;
    int buffer = EditBuffer();
    if (buffer < 0)
        return;
    int line = 0;
    int word = 0;
    m_view.GetCursor(&line, &word);
    const std::wstring wide = text.toStdWString();
    if (ProgramWordTable* table = conSysReplaceEdit(wide.c_str(), &line, &word, &buffer))
        ShowEdit(table, line, word);
}

// On the program and directory screens a valid program name deletes that whole program. Otherwise
// the word at the cursor goes, so what is in the key-in line decides how much is deleted.
void CPagePrg::OnDeleteKey()
{
    if (!InEditOrMdiMode()) {
        ShowMessage(kWrongMode);
        return;
    }
    if (m_state.screen == kProgramScreen || m_state.screen == kDirectoryScreen) {
        if (KeyInTooLong())
            return;
        const QString text = KeyInText();
        if (!CheckOFormat(text))
            return;
        if (IsValidProgramName(text)) {
            DeleteProgram(text);
            return;
        }
    }
    if (!m_view.isVisible())
        return;
    int line = 0;
    int word = 0;
    m_view.GetCursor(&line, &word);
    int buffer = EditBuffer();
    // Without an editable buffer the controller is not called, and ShowEdit gets null: the text
    // stays and only the key-in is cleared.
    ProgramWordTable* table = buffer >= 0 ? conSysDelteEdit(&line, &word, &buffer) : nullptr;
    ShowEdit(table, line, word);
}

void CPagePrg::OnCursorUp()
{
    if (!m_view.isVisible())
        return;
    m_view.CursorUp();
    ShowCursorPlace();
}

void CPagePrg::OnCursorDown()
{
    // A successful program search uses up the key. If it returns false, or the screen has no
    // search, the key moves the cursor down one line in the visible text.
    const bool searches = (m_pageMode == kEdit && (m_state.screen == kProgramScreen || m_state.screen == kDirectoryScreen)) ||
                          (m_pageMode == kMem && m_state.screen == kProgramScreen);
    if (searches && SearchProgramFromCursor())
        return;
    if (!m_view.isVisible())
        return;
    m_view.CursorDown();
    ShowCursorPlace();
}

// Cursor left and right step through the words; over the directory they
// are INSERT.
void CPagePrg::StepWord(bool forward)
{
    if (m_view.isVisible()) {
        if (forward)
            m_view.NextWord();
        else
            m_view.PrevWord();
        ShowCursorPlace();
    } else if (m_list.isVisible()) {
        OnInsertKey();
    }
}

void CPagePrg::OnCursorLeft() { StepWord(false); }
void CPagePrg::OnCursorRight() { StepWord(true); }

void CPagePrg::TurnPage(bool down)
{
    if (m_list.isVisible()) {
        if (down)
            m_list.ScrollPageDown();
        else
            m_list.ScrollPageUp();
    } else if (m_view.isVisible()) {
        if (down)
            m_view.PageDown();
        else
            m_view.PageUp();
    }
}

void CPagePrg::OnPageDown() { TurnPage(true); }
void CPagePrg::OnPageUp() { TurnPage(false); }
