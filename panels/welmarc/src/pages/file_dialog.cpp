// The program file page: its layout from the screen metrics, the program
// list from the controller's, the focus and its colours, and the keys that
// open, create, delete and search programs.
#include "pages/file_dialog.h"

#include "metrics/welmarc_metrics.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>
#include <panelframe/gdi.h>
#include <panelframe/program_texts.h>

#include <controllor/con.h>
#include <platform/drawtext_flags.h>
#include <platform/notifier.h>

#include <QPainter>

#include <climits>
#include <cwchar>
#include <string>

using welmarc::Page;

namespace {

// The list is a grid filled row by row: program index 8 sits in row 8 / 6 = 1, column 8 % 6 = 2.
constexpr int kColumns = 6;
// "O" and four digits: the longest name that opens or creates a program.
constexpr qsizetype kMaxOpenedName = 5;

constexpr COLORREF kDialogBackground = RGB(192, 192, 192);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kListText = RGB(65, 105, 255);

const wchar_t kEmptyList[] = L"列表中无程序!";
const wchar_t kConfirmDelete[] = L"确实要删除文件%s吗?(Y/N)";
const wchar_t kNotListed[] = L"无你要删除的程序!";
const wchar_t kBadName[] = L"输入模式错误!";

QString ListedName(int index)
{
    return panelframe::ProgramName(conSysGetCncNum(&index));
}

// The value of the digits that follow the first character, as far as they
// go (0 when none); a value past int's range names no program.
int NumberAfterFirst(const QString& text)
{
    const std::wstring rest = text.mid(1).toStdWString();
    // The conversion stops at the first character that is not a digit, so "O12A" gives 12. A sign
    // is accepted too: "O-5" gives -5, which FindProgram turns away.
    const long value = std::wcstol(rest.c_str(), nullptr, 10);
    return value > INT_MAX || value < INT_MIN ? -1 : static_cast<int>(value);
}

void Box(const wchar_t* text)
{
    platform::messageBox(text);
}

void StyleLabel(QLabel& label, const QFont* font)
{
    // Without a font the label keeps the one it has.
    if (font != nullptr) label.setFont(*font);
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label.setPalette(palette);
    label.setAutoFillBackground(false);
}

}  // namespace

CWINWelmarcDialog::CWINWelmarcDialog() : CWelmarcPage(322)
{
    const std::pair<QWidget*, int> controls[] = {
        {&m_title, 855},      {&m_searchLabel, 852}, {&m_searchLine, 850},   {&m_detailsCaption, 849},
        {&m_list, 851},       {&m_nameLabel, 853},   {&m_fileNameLine, 845}, {&m_openButton, 848},
        {&m_cancelButton, 847}};
    for (const auto& [control, id] : controls) {
        control->setParent(this);
        panelframe::SetControlId(control, id);
    }
}

CWINWelmarcDialog::~CWINWelmarcDialog()
{
    // The counterpart of the read in FillProgramList: the program names are written when the page
    // is destroyed.
    conSysWritePrgNameFile();
}

void CWINWelmarcDialog::OnInitDialog()
{
    CWelmarcPage::OnInitDialog();
    // A window of its own over the screen, placed by the system window.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Must come before the columns are inserted, because their width is taken from the list's
    // width.
    PlaceControls();
    StyleControls();
    for (int column = 0; column < kColumns; ++column)
        m_list.InsertColumn(column, QString(), LVCFMT_LEFT, m_list.width() / kColumns);
    FillProgramList();
    for (CInputCtrlST* line : {&m_searchLine, &m_fileNameLine}) {
        line->SetText(QString());
        line->SetColors(kWhite, kBlack);
        StopCaret(*line);
    }
    m_detailsCaption.SetText(QStringLiteral("详细资料"));
    m_openButton.SetText(QStringLiteral("打开"));
    m_cancelButton.SetText(QStringLiteral("取消"));
    // The list starts with the focus, and the name line, emptied just above, then takes the name
    // under the cursor.
    ApplyFocus(0);
    TakeCurrentCell();
}

// Everything is derived from the screen size and the row height. A screen of 1000 by 800 with rows
// of 40 gives a dialog of 880 by 448, a side margin of 44 and a gap of 8. The search line is then
// at 48, the list at 96 with a height of 248, the name line at 352 and the buttons at 400, ending
// at 440 inside the dialog.
void CWINWelmarcDialog::PlaceControls()
{
    const WelmarcMetrics& metrics = PluginMetrics();
    const int w = metrics.screenWidth;
    const int h = metrics.screenHeight;
    const int r = metrics.rowHeight;
    const int d = w - 2 * static_cast<int>(w * 0.06);
    const int b = h - 2 * static_cast<int>(h * 0.22);
    const int m = static_cast<int>(d * 0.05);
    const int g = static_cast<int>(b * 0.02);
    const int l = static_cast<int>(d * 0.4);
    const int y1 = r + g;
    // The name line follows the search row, a gap, the list's height of b - 5 * r and another gap;
    // a change to the list's height in its setGeometry call has to be made here as well.
    const int y2 = y1 + r + 2 * g + b - 5 * r;
    const int y3 = y2 + r + g;
    const int lineWidth = static_cast<int>(d * 0.5);
    const int buttonWidth = static_cast<int>(d * 0.3);
    resize(d, b);
    m_title.setGeometry(0, 0, d, r);
    m_searchLabel.setGeometry(m, y1, l, r);
    m_searchLine.setGeometry(m + l, y1, lineWidth, r);
    m_list.setGeometry(m, y1 + r + g, d - 2 * m, b - 5 * r);
    m_nameLabel.setGeometry(m, y2, l, r);
    m_fileNameLine.setGeometry(m + l, y2, lineWidth, r);
    m_openButton.setGeometry(m, y3, buttonWidth, r);
    m_cancelButton.setGeometry(m + l, y3, buttonWidth, r);
    // The details caption has no place of its own and is never shown.
    m_detailsCaption.hide();
}

void CWINWelmarcDialog::StyleControls()
{
    const QFont* font = Owner() != nullptr ? &Owner()->MediumFont() : nullptr;
    m_title.SetFonts(font, font);
    m_searchLabel.setText(QStringLiteral("搜寻(I):"));
    m_nameLabel.setText(QStringLiteral("文件名"));
    StyleLabel(m_searchLabel, font);
    StyleLabel(m_nameLabel, font);
    m_list.SetFont(font);
    m_list.Header().SetFont(font);
    m_list.horizontalHeader()->hide();
    m_list.SetRowHeight(PluginMetrics().rowHeight);
    m_list.SetColors(kWhite, kListText, kListText, kWhite);
    // The element type is spelled out because a braced list of pointers to different control
    // classes gives the loop no single type to deduce.
    for (CBaseStatic* control : std::initializer_list<CBaseStatic*>{&m_searchLine, &m_fileNameLine, &m_detailsCaption,
                                                                     &m_openButton, &m_cancelButton})
        control->SetFont(font);
    for (CBaseStatic* caption : {&m_detailsCaption, &m_openButton, &m_cancelButton})
        caption->SetTextFormat(DT_CENTER);
}

void CWINWelmarcDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), panelframe::ToQColor(kDialogBackground));
}

// ---- The program list ----

void CWINWelmarcDialog::FillProgramList()
{
    const int count = conSysReadPrgNameFile();
    // Rounds up, so a partly filled row counts: 13 programs give 18 / 6 = 3 rows, 12 give 17 / 6 =
    // 2 and none gives 0.
    const int rows = (count + kColumns - 1) / kColumns;
    for (int row = 0; row < rows; ++row) {
        const int first = row * kColumns;
        m_list.InsertRow(row, ListedName(first), row);
        // The count check ends the last row early: with 13 programs row 2 starts at index 12 and
        // has only its first cell filled.
        for (int column = 1; column < kColumns && first + column < count; ++column)
            m_list.SetCellText(row, column, ListedName(first + column));
    }
    m_list.SetCurrentCell(0, 0);
}

// Rewrites the cells in place and adds no rows, so programs beyond the existing rows are left out.
// Cells past the count are not cleared; after a deletion the list is rebuilt instead.
void CWINWelmarcDialog::RefreshProgramList()
{
    const int count = conSysGetCncSize();
    const int rows = m_list.GetItemCount();
    for (int index = 0; index < count && index / kColumns < rows; ++index)
        m_list.SetCellText(index / kColumns, index % kColumns, ListedName(index));
    m_list.RedrawNow();
}

void CWINWelmarcDialog::AppendProgramRow()
{
    const int rows = m_list.GetItemCount();
    // The controller's count must already include the new program. When the 13th is added to two
    // full rows, 13 / 6 + 1 = 3 asks for a third row, while a 14th finds it there and only the
    // cells are refreshed.
    if (rows < conSysGetCncSize() / kColumns + 1) m_list.InsertRow(rows, QString(), rows);
    RefreshProgramList();
}

QString CWINWelmarcDialog::CurrentCellText() const
{
    return m_list.GetItemText(m_list.GetCurrentRow(), m_list.GetCurrentColumn());
}

void CWINWelmarcDialog::TakeCurrentCell()
{
    // Overwrites whatever was typed in the name line.
    m_fileNameLine.SetText(CurrentCellText());
}

// ---- Focus ----

void CWINWelmarcDialog::StopCaret(CInputCtrlST& line)
{
    line.StopCaret();
    line.SetCaretBlink(0);
}

// A null pointer highlights nothing and gives all three captions their plain colours.
void CWINWelmarcDialog::SetCaptionColors(CBaseStatic* highlighted)
{
    for (CBaseStatic* caption : {&m_detailsCaption, &m_openButton, &m_cancelButton}) {
        if (caption == highlighted) caption->SetColors(kBlue, kWhite);
        else caption->SetColors(kDialogBackground, kBlack);
    }
}

// The focus numbers are 0 for the list, 1 for the name line, 2 for the open button, 3 for the
// cancel button and 4 for the search line. OnEnterKey, OnBackspace and the arrow keys test the
// same numbers, so a change here has to be made there too. At most one line keeps a blinking
// caret.
void CWINWelmarcDialog::ApplyFocus(int focus)
{
    m_focus = focus;
    CBaseStatic* highlighted = nullptr;
    switch (focus) {
    case 0:
        m_list.SetColors(kWhite, kListText, kBlue, kWhite);
        m_fileNameLine.SetColors(kWhite, kBlack);
        StopCaret(m_fileNameLine);
        StopCaret(m_searchLine);
        break;
    case 1:
        m_list.SetColors(kWhite, kListText, RGB(200, 200, 200), kWhite);
        m_fileNameLine.SetColors(kWhite, kBlack);
        m_fileNameLine.SetCaretBlink(1);
        StopCaret(m_searchLine);
        break;
    case 2:
    case 3:
        // Only these two cases set the highlighted caption; in the others it stays null, so a
        // button left behind loses its highlight.
        highlighted = focus == 2 ? &m_openButton : &m_cancelButton;
        StopCaret(m_fileNameLine);
        StopCaret(m_searchLine);
        break;
    case 4:
        StopCaret(m_fileNameLine);
        m_searchLine.SetCaretBlink(1);
        break;
    default: break;
    }
    SetCaptionColors(highlighted);
    m_list.RedrawNow();
}

void CWINWelmarcDialog::NextFocus()
{
    // Steps through 0, 1, 2, 3, 4 and back to 0. The name line is refilled at each step, so a
    // typed name lasts only while the focus stays where it is.
    ApplyFocus(m_focus == 4 ? 0 : m_focus + 1);
    TakeCurrentCell();
}

// ---- Keys ----

void CWINWelmarcDialog::OnUpKey()
{
    // Up and down belong to the list alone; the input lines have a single row and use only left
    // and right.
    if (m_focus != 0) return;
    m_list.CursorUp();
    TakeCurrentCell();
}

void CWINWelmarcDialog::OnDownKey()
{
    if (m_focus != 0) return;
    m_list.CursorDown();
    TakeCurrentCell();
}

void CWINWelmarcDialog::OnLeftKey()
{
    // In the list the cursor moves by a cell and the name line follows it; in an input line only
    // the caret moves.
    if (m_focus == 0) {
        m_list.CursorLeft();
        TakeCurrentCell();
    } else if (m_focus == 1) {
        m_fileNameLine.CaretLeft();
    } else if (m_focus == 4) {
        m_searchLine.CaretLeft();
    }
}

void CWINWelmarcDialog::OnRightKey()
{
    if (m_focus == 0) {
        m_list.CursorRight();
        TakeCurrentCell();
    } else if (m_focus == 1) {
        m_fileNameLine.CaretRight();
    } else if (m_focus == 4) {
        m_searchLine.CaretRight();
    }
}

void CWINWelmarcDialog::OnBackspace()
{
    if (m_focus == 0 || m_focus == 1 || m_focus == 3) m_fileNameLine.Backspace();
    else if (m_focus == 4) m_searchLine.Backspace();
}

// ---- Enter: delete, search, open, create ----

bool CWINWelmarcDialog::OnEnterKey()
{
    // The order of the checks decides what Enter means: cancel comes first, then the delete soft
    // key, then the search, and only then opening or creating. The result is true only when a
    // program was opened or created.
    const QString name = m_fileNameLine.Text();
    if (m_focus == 3) {
        hide();
        return false;
    }
    // While the delete state is on, Enter deletes the named program from any focus but cancel, the
    // search line included.
    if (Owner() != nullptr && Owner()->SoftKeys().State().DeleteFile != 0) {
        DeleteProgram(name);
        return false;
    }
    if (m_focus == 4) {
        FindProgram();
        return false;
    }
    if (name.isEmpty()) return false;
    const std::wstring typed = name.toStdWString();
    // The length is checked on top of the controller's own test: "O1234" has five characters and
    // can pass, "O12345" has six and is refused.
    if (conSysIsValidPrgName(typed.c_str()) == 0 || name.size() > kMaxOpenedName) {
        Box(kBadName);
        return false;
    }
    // The running program's buffer is not replaced under it.
    if (conIsAutoRun() != 0) return false;
    // OpenProgram and CreateProgram read this member, so it has to be set before either is called.
    m_programNumber = panelframe::ProgramNumber(name);
    if (conSysFindCNC(m_programNumber) != 0) return OpenProgram();
    // The name is rebuilt from the number, so the new program is listed in the same form as the
    // others, however it was typed.
    return CreateProgram(panelframe::ProgramName(m_programNumber));
}

// Each check ends the deletion with its own box: first the name's form, then an empty list, then a
// number that is not listed. Nothing is changed before the question is answered with yes.
void CWINWelmarcDialog::DeleteProgram(const QString& name)
{
    const std::wstring typed = name.toStdWString();
    if (name.isEmpty() || conSysIsValidPrgName(typed.c_str()) == 0) {
        Box(kBadName);
        return;
    }
    if (conSysGetCncSize() < 1) {
        Box(kEmptyList);
        return;
    }
    int number = panelframe::ProgramNumber(name);
    m_programNumber = number;
    if (conSysFindCNC(number) == 0) {
        Box(kNotListed);
        return;
    }
    // The box names the program that goes, whatever cell the cursor is on.
    const QString target = panelframe::ProgramName(number);
    const std::wstring question = panelframe::FillProgramName(kConfirmDelete, target.toStdWString());
    if (platform::messageBox(question, {}, platform::BoxButtons::YesNo) != platform::BoxAnswer::Yes) return;
    // The number leaves the controller's list first; if that fails, the file is kept.
    if (conSysDelCncNumInArray(&number) == 0) return;
    const std::wstring file = target.toStdWString();
    conSysDeleteCNCFile(file.c_str());
    // Deleting the program that is open also clears its name here, so the page no longer names a
    // program that is gone.
    if (target == m_programName) ForgetProgram();
    // The rows are dropped and filled again because every later program moves up one cell. The
    // cursor returns to the first cell, and the name line follows.
    m_list.DeleteAllRows();
    FillProgramList();
    TakeCurrentCell();
}

void CWINWelmarcDialog::ForgetProgram()
{
    m_programName.clear();
}

// Expects m_programNumber to belong to the name. The controller makes the program first, then it
// is listed, handed to the editor and written to its file, and last the editor page replaces the
// dialog.
bool CWINWelmarcDialog::CreateProgram(const QString& name)
{
    const std::wstring wide = name.toStdWString();
    int buffer = 0;
    ProgramWordTable* table = conSysCreatCode(wide.c_str(), &buffer);
    // A program the controller could not create is not listed either.
    if (table == nullptr) return false;
    int number = m_programNumber;
    // Has to come before AppendProgramRow, which works out the rows from the controller's count.
    conSysPushBackCncNum(&number);
    m_programName = name;
    AppendProgramRow();
    if (Owner() != nullptr) Owner()->RestartEditorProgram(table);
    conSysWriteFile(wide.c_str(), 0);
    ApplyFocus(0);
    m_fileNameLine.SetText(QString());
    ShowEditorPage();
    return true;
}

bool CWINWelmarcDialog::OpenProgram()
{
    QString name = panelframe::ProgramName(m_programNumber);
    // A negative number stands for no usable name; the cell under the cursor then decides which
    // program opens.
    if (m_programNumber < 0) {
        name = CurrentCellText();
        m_programNumber = panelframe::ProgramNumber(name);
    }
    const std::wstring wide = name.toStdWString();
    if (conSysIsValidPrgName(wide.c_str()) == 0) {
        Box(kBadName);
        return false;
    }
    // A listed program whose file is gone would open as an empty program
    // and be saved over nothing: it stays closed.
    int number = m_programNumber;
    unsigned char fileOnly = 0;
    if (conSysFindCNC2(&number, &fileOnly) == 0) {
        panelframe::ShowProgramBox(L"APP_WARNING_NOEXIST", name);
        return false;
    }
    unsigned char isPath = 0;
    unsigned char keep = 1;
    ProgramWordTable* table = conSysOpenFile(L"", wide.c_str(), wide.c_str(), &isPath, &keep);
    if (table == nullptr) return false;
    // Set only once the table has arrived, so a failed opening leaves the earlier program's name
    // in place.
    m_programName = name;
    if (Owner() != nullptr) Owner()->RestartEditorProgram(table);
    ShowEditorPage();
    return true;
}

void CWINWelmarcDialog::ShowEditorPage()
{
    if (WelmarcSystem* owner = Owner()) {
        // The other pages are hidden before the editor is shown. The dialog hides itself even when
        // it has no owner.
        for (Page page : {Page::Mdi, Page::LargeCoordinate, Page::Position, Page::WorkCoordinate, Page::ToolOffset})
            owner->ShowPage(page, false);
        owner->ShowPage(Page::Editor, true);
    }
    hide();
}

void CWINWelmarcDialog::FindProgram()
{
    const QString text = m_searchLine.Text();
    // Only a capital O starts a search; other text, and a number that is not listed, end it
    // without a message.
    if (!text.startsWith(QLatin1Char('O'))) return;
    const int number = NumberAfterFirst(text);
    if (number < 0 || conSysFindCNC(number) == 0) return;
    // The number is turned into a name as the cells' names are, so leading zeros in the typed text
    // make no difference: "O12" and "O0012" both search for 12.
    const QString target = panelframe::ProgramName(number);
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            if (m_list.GetItemText(row, column).compare(target, Qt::CaseInsensitive) != 0) continue;
            m_list.SetCurrentCell(row, column);
            // The focus moves to the list and the name line takes the found name, so the next
            // Enter acts on that program.
            ApplyFocus(0);
            TakeCurrentCell();
            return;
        }
    }
}
