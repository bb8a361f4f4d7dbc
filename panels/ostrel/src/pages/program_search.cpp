// The program page's searches: the O search (soft key and cursor down), the
// N search, the word searches and the file search by list position.
#include "pages/program_names.h"
#include "pages/program_page.h"
#include "system/ostrel_system.h"

using namespace ostrel::program;

// The shared step behind the word searches. A search that finds nothing leaves the typed text in
// place, so it can be corrected or tried in the other direction.
bool CPagePrg::FindInView(const QString& text, bool forward, bool clearWhenFound)
{
    if (IsRunning())
        return false;
    const std::wstring wide = text.toStdWString();
    const bool found = forward ? m_view.SearchForward(wide.c_str()) : m_view.SearchBackward(wide.c_str());
    if (found && clearWhenFound)
        ClearKeyInLine();
    return found;
}

bool CPagePrg::FindForward(const QString& text)
{
    return FindInView(text, true, true);
}

bool CPagePrg::FindBackward(const QString& text)
{
    return FindInView(text, false, true);
}

void CPagePrg::SearchProgramNumber()
{
    if (IsRunning() || KeyInTooLong())
        return;
    const QString text = KeyInText();
    if (text.startsWith(QLatin1Char('O'))) {
        if (!CheckOFormat(text))
            return;
        QString name = m_currentProgram;
        int number = m_currentNumber;
        if (ParseInputProgramName(&name, &number)) {
            OpenNamedProgram(name, number);
            return;
        }
    }
    m_currentNumber = conSysGetNextPrgName();
    if (m_currentNumber < 0)
        return;
    m_currentProgram = ProgramName(m_currentNumber);
    OpenProgramByName(m_currentProgram);
}

bool CPagePrg::SearchProgramFromCursor()
{
    if (KeyInTooLong())
        return false;
    const QString text = KeyInText();
    QString name = m_currentProgram;
    int number = m_currentNumber;
    // Parsed before the lone O is tested, but the result is used only further down, for a complete
    // program name.
    const bool named = ParseInputProgramName(&name, &number);
    if (text == QStringLiteral("O")) {
        const int next = conSysGetNextPrgName();
        if (next < 0)
            return false;
        m_currentNumber = next;
        m_currentProgram = ProgramName(next);
        OpenProgramByName(m_currentProgram);
        return true;
    }
    if (!CheckOFormat(text) || !named)
        return false;
    return OpenNamedProgram(name, number);
}

bool CPagePrg::OpenNamedProgram(const QString& name, int number)
{
    // The page's program name changes with the program shown only.
    const QString shownName = m_currentProgram;
    const int shownNumber = m_currentNumber;
    m_currentProgram = name;
    m_currentNumber = number;
    // The new name and number are in place while OpenProgram runs and are put back if it fails.
    // With O0005 shown and O0009 not opening, the page holds O0005 and 5 again.
    if (OpenProgram(name, number, true))
        return true;
    m_currentProgram = shownName;
    m_currentNumber = shownNumber;
    return false;
}

void CPagePrg::SearchSequenceNumber()
{
    if (IsRunning())
        return;
    const QString text = KeyInText();
    if (!text.startsWith(QLatin1Char('N')))
        return;
    CEditStatic* view = nullptr;
    if (m_state.screen == kProgramScreen)
        view = &m_view;
    else if (m_state.screen == kCheckScreen && m_check)
        view = &m_check->ProgramView();
    // Screens without a program view have nothing to search, and the typed text is kept.
    if (view == nullptr)
        return;
    const std::wstring wide = text.toStdWString();
    // The backward search runs only when the forward one finds nothing, so a block ahead of the
    // cursor is preferred to one behind it.
    if (!view->SearchForward(wide.c_str()) && !view->SearchBackward(wide.c_str()))
        return;
    ClearKeyInLine();
    int line = 0;
    int word = 0;
    view->GetCursor(&line, &word);
    // The line found is also handed to the controller as the start line, so the search does more
    // than move the cursor.
    conSysSetStartLine(&line);
}

// The digits are a position in the controller's program list, counted from 1, and the result is
// the program number stored there. N3 reads index 2. Reading stops at the first character that is
// no digit, so N3X gives the same.
int CPagePrg::ParseNumberedInput(const QString& text, QChar letter)
{
    if (!text.startsWith(letter))
        return -1;
    qsizetype end = 1;
    while (end < text.size() && text[end].isDigit())
        ++end;
    bool ok = false;
    const int position = text.mid(1, end - 1).toInt(&ok);
    // A letter without digits and a number too large for an int both fail the conversion and end
    // here, along with positions outside the list.
    if (!ok || position < 1 || position > conSysGetCncSize())
        return -1;
    int index = position - 1;
    return conSysGetCncNum(&index);
}
