// The program editor page: the program view placed and coloured, and the
// word edits sent to the controller and saved to the program's file.
#include "pages/edit_page.h"

#include "metrics/welmarc_metrics.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>

#include <controllor/con.h>
#include <platform/qt/fonts.h>

#include <QPainter>

#include <string>

namespace {

constexpr int kProgramBuffer = 0;

}  // namespace

// The letters take 95 percent of a row: a row height of 40 gives a font size of 38.
CWINWelmarcEdit::CWINWelmarcEdit()
    : CWelmarcPage(321),
      m_font(platform::qt::makeFont(L"Courier New", static_cast<int>(PluginMetrics().rowHeight * 0.95), 600))
{
    m_view.setParent(this);
    panelframe::SetControlId(&m_view, 844);
}

void CWINWelmarcEdit::OnInitDialog()
{
    CWelmarcPage::OnInitDialog();
    const WelmarcMetrics& metrics = PluginMetrics();
    m_view.setGeometry(0, 0, static_cast<int>(metrics.screenWidth * 0.8), metrics.pageHeight);
    // The view is given the font's address. m_font is declared before m_view and so is destroyed
    // after it; keep that order.
    m_view.SetFont(&m_font);
    m_view.SetColors(RGB(255, 255, 0), RGB(0, 0, 0));
    m_view.SetHighlightColors(RGB(0, 0, 255), RGB(255, 255, 255));
}

void CWINWelmarcEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The view covers only 80 percent of the screen width, so the page blackens what lies beside
    // it.
    painter.fillRect(rect(), Qt::black);
}

void CWINWelmarcEdit::InsertWord()
{
    ApplyEdit(Edit::Insert);
}

void CWINWelmarcEdit::ReplaceWord()
{
    ApplyEdit(Edit::Replace);
}

void CWINWelmarcEdit::DeleteWord()
{
    ApplyEdit(Edit::Delete);
}

// Runs all three edits: the cursor is read from the view, the controller changes the buffer, and
// the table it returns goes back to the view and then to the file.
void CWINWelmarcEdit::ApplyEdit(Edit edit)
{
    WelmarcSystem* owner = Owner();
    // The running program's buffer and file are left as the run reads them.
    if (owner == nullptr || conIsAutoRun() != 0) return;
    const std::wstring word = owner->InputLine().Text().toStdWString();
    // Only a deletion works without a typed word.
    if (edit != Edit::Delete && word.empty()) return;
    int line = 0;
    int column = 0;
    m_view.GetCursor(&line, &column);
    int buffer = kProgramBuffer;
    ProgramWordTable* table = edit == Edit::Insert    ? conSysInsertEdit(word.c_str(), &line, &column, &buffer)
                              : edit == Edit::Replace ? conSysReplaceEdit(word.c_str(), &line, &column, &buffer)
                                                      : conSysDelteEdit(&line, &column, &buffer);
    // The cursor variables went in by address, so the view takes whatever the controller left in
    // them, and only after it has the new table they refer to. A null table leaves view and file
    // alone, yet the input line is still cleared.
    if (table != nullptr) {
        m_view.SetProgram(table);
        m_view.RestoreCursor(&line, &column);
        const std::wstring name = owner->FilePage().ProgramName().toStdWString();
        conSysWriteFile(name.c_str(), 0);
    }
    owner->ClearInputLine();
}

void CWINWelmarcEdit::CursorUp()
{
    m_view.CursorUp();
}

void CWINWelmarcEdit::CursorDown()
{
    m_view.CursorDown();
}
