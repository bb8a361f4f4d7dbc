/*
 * Runs the diagnosis page: three levels of soft keys select a view, and the page shows the alarm
 * table, the erase list or the two-column program file list. A key press changes level and view,
 * Refresh places the panels, labels and key-in lines anew, and only then are the lists filled,
 * because placing them empties them. Erasing takes a row number from the system window's key-in
 * line and also clears the erased program from the program and position pages. Everything is drawn
 * in paintEvent from what the panels hold.
 */
#include "pages/page_dgn.h"
#include "plugin/language.h"

#include "plugin/layout_metrics.h"
#include "screen/owner_redraw.h"
#include "system/tarvisk_sys.h"

#include <panelframe/program_texts.h>
#include <platform/drawtext_flags.h>

#include <controllor/con.h>

#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kListText = 0x00E1FF;    // RGB(255,225,0)
constexpr COLORREF kFirstColumn = 0xE8A241;  // RGB(65,162,232)
constexpr UINT kLeftFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kRightFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
constexpr UINT kCentreFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kEditMode = 0;
constexpr int kMaxPrograms = 1000;
constexpr int kMaxCharacters = 25000;

struct Texts {
    const char* english;
    const char* chinese;
};

// The literals are read as UTF-8, so the source has to stay in that encoding for the Chinese texts
// to come out right.
QString Text(const Texts& texts, bool english)
{
    return QString::fromUtf8(english ? texts.english : texts.chinese);
}

// Soft keys 1-4 of each level; the fifth is the menu key.
const Texts kSoftKeys[3][4] = {
    {{"ALARM", "报警"}, {"SERVO", "伺服"}, {"SPINDLE", "主轴"}, {"PLC-I/F", "I/F诊断"}},
    {{"ABS-SRV", "绝对"}, {"ADJUST", "调整"}, {"HISTORY", "历史"}, {"COMPOSIT", "NC规格"}},
    {{"INPUT", "输入"}, {"OUTPUT", "输出"}, {"ERASE", "删除"}, {"FILE", "一览表"}},
};
const Texts kMenuKey = {"MENU", "菜单"};

struct Title {
    int view;
    Texts name;
    Texts group;
    const char* number;
};
// A title is found by its view, not by its position here; the printed number is a plain text of
// its own.
const Title kTitles[] = {
    {CPageDgn::kAlarmView, {"[ALARM]", "[报警]"}, {"ALARM/DIAGN", "报警/诊断"}, "1"},
    {CPageDgn::kDataInputView, {"[DATA INPUT]", "[数据输入]"}, {"IN/OUT", "输入输出"}, "9"},
    {CPageDgn::kDataOutputView, {"[DATA OUT]", "[数据输出]"}, {"IN/OUT", "输入输出"}, "10"},
    {CPageDgn::kEraseView, {"[PRGM ERASE]", "[程序删除]"}, {"IN/OUT", "输入输出"}, "11"},
    {CPageDgn::kFileView, {"[PRGM FILE]", "[程序一览]"}, {"IN/OUT", "输入输出"}, "12"},
};

const Texts kAlarmRows[3][2] = {
    {{"<ALARM>", "<停止码>"}, {"Code", "码值"}},
    {{"<ALARM MESSAGE>", "<报警信息>"}, {"alarm message value", "报警信息值"}},
    {{"<OPERATOR MESSAGE>", "<操作员信息>"}, {"operation message", "操作员信息"}},
};
const Texts kHeaders[4] = {{"<PROG.>", "<程序名>"}, {"<CHAR.>", "<字符>"}, {"<ST>", "<ST>"}, {"<COMM>", "<注释>"}};
const Texts kSummary[3][2] = {
    {{"[PROGRAM]", "[程序一览]"}, {"", ""}},
    {{"PROGRAM", "程序登录"}, {"REMAIN", "剩余量"}},
    {{"CHAR.", "字节数"}, {"REMAIN", "剩余量"}},
};

// Column 0 gets its own colour and is left-aligned whatever format the other columns have, so
// program names or row numbers line up at the left edge.
void StyleList(CListPanel& list, int rowHeight, UINT format)
{
    list.rowHeight = rowHeight;
    list.backColour = 0;
    list.textColour = kListText;
    list.format = format;
    list.currentColumn = 0;
    list.currentColumnTextColour = kFirstColumn;
    list.currentColumnFormat = kLeftFormat;
}

// Rows are appended until the list has at least count of them.
void GrowTo(CListPanel& list, int count)
{
    while (static_cast<int>(list.Rows().size()) < count) list.InsertRow(static_cast<int>(list.Rows().size()));
}

struct StoredProgram {
    int number = 0;
    int length = 0;
};

std::vector<StoredProgram> StoredPrograms()
{
    std::vector<StoredProgram> programs;
    const int count = conSysGetCncSize();
    for (int i = 0; i < count; ++i) {
        // The library takes pointers to non-const, so copies are passed and neither the loop
        // counter nor the stored number can be altered by the calls.
        int index = i;
        StoredProgram program;
        program.number = conSysGetCncNum(&index);
        int number = program.number;
        program.length = conSysGetCncCharLength(&number);
        programs.push_back(program);
    }
    return programs;
}

}  // namespace

CPageDgn::CPageDgn()
{
    // A negative view means that the page has not been entered; OnEnter then picks the alarm view,
    // while a later entry keeps the view last shown.
    view = -1;
}

CPageDgn::~CPageDgn()
{
    // The program list goes back to its file when the page goes, as the
    // page read it when it was made.
    if (Handle() != nullptr) conSysWritePrgNameFile();
}

bool CPageDgn::Create(int templateId, QWidget* parent)
{
    // Null when the parent is some other widget, which is why the methods below test system_
    // before using it. It is set ahead of the base call so that anything run from there already
    // finds it.
    system_ = dynamic_cast<CTarviskSys*>(parent);
    return CTarviskPage::Create(templateId, parent);
}

void CPageDgn::OnInitDialog()
{
    CTarviskPage::OnInitDialog();
    conSysReadPrgNameFile();
}

bool CPageDgn::English() const
{
    return tarvisk::EnglishTexts();
}

void CPageDgn::OnEnter()
{
    CTarviskPage::OnEnter();
    if (level < 0 || view < 0) {
        level = 0;
        view = kAlarmView;
    }
    // Creates the alarm table and the two list headers; Refresh afterwards places the summary, the
    // lists and the key-in lines.
    PlaceAlarmTable();
    Refresh();
    if (view == kFileView)
        FillFileLists(FilePaging::Refresh);
    else if (view == kEraseView)
        FillEraseList();
    update();
}

// Fill the lists after this call, never before: PlaceSummary drops the totals and ShowLabels ends
// in PlaceLists, which clears every cell. Relayout clears the key-in lines too, so typed text does
// not survive a change of view.
void CPageDgn::Refresh()
{
    PlaceSummary();
    ShowLabels();
    if (system_ != nullptr) Relayout(system_->KeyInRect());
}

bool CPageDgn::OnSoftKey(int key)
{
    // The page has not been entered, or the key has no use here.
    if (level < 0 || key < 0 || key > 6 || key == 5) return true;
    if (key == 0) {
        // At the first level there is nowhere to go back to.
        if (level == 0) {
            update();
            return true;
        }
        // Uses the level before it is lowered: from level 1 the page goes to view 0, from level 2
        // to view 4, the first view of the level below.
        view = level == 1 ? 0 : 4;
        --level;
        Refresh();
    } else if (key == 6) {
        // At the last level there is nowhere further to go.
        if (level == 2) {
            update();
            return true;
        }
        ++level;
        // Here the level has already been raised. Level 1 opens with its first view, 4, but level
        // 2 opens with the erase list, which therefore has to be filled at once.
        view = level == 1 ? 4 : kEraseView;
        Refresh();
        if (view == kEraseView) FillEraseList();
    } else {
        // Views are numbered through the levels, four to each: the third key of level 2 gives 4 *
        // 2 + 3 - 1 = 10.
        view = 4 * level + key - 1;
        Refresh();
        if (view == kEraseView)
            FillEraseList();
        else if (view == kFileView)
            FillFileLists(FilePaging::Refresh);
    }
    update();
    return true;
}

void CPageDgn::OnCursorKey(int key)
{
    // The typing cursor moves only in the views whose key-in lines Relayout gives a width;
    // elsewhere left and right do nothing but repaint.
    const bool keyIn = level == 2 && view >= kDataInputView && view <= kFileView && system_ != nullptr;
    switch (key) {
    case 0:
        if (keyIn) system_->KeyInCursorLeft();
        break;
    case 1:
        if (keyIn) system_->KeyInCursorRight(2);
        break;
    case 4:
        // The erase list holds all programs and scrolls itself, while the file list is refilled
        // from another start, as its two columns have to move together.
        if (view == kEraseView)
            leftList.PageUp();
        else if (view == kFileView)
            FillFileLists(FilePaging::Back);
        break;
    case 5:
        if (view == kEraseView)
            leftList.PageDown();
        else if (view == kFileView)
            FillFileLists(FilePaging::Forward);
        break;
    default: break;  // up and down
    }
    update();
}

void CPageDgn::OnInput(CTarviskSys*)
{
    if (view != kEraseView || system_ == nullptr) return;
    // The row number as the key-in line reads it: leading digits, none
    // giving no row.
    const std::wstring typed = system_->KeyInLine(0).Text().toStdWString();
    // "12" and "12A" both give 12, an empty line gives 0 and is refused below. A number too large
    // for a long becomes the largest long and fails the upper limit.
    const long row = std::wcstol(typed.c_str(), nullptr, 10);
    if (row < 1 || row > static_cast<long>(leftList.Rows().size())) return;
    // Rows are typed from 1, as the list shows them, and stored from 0.
    EraseRow(static_cast<int>(row - 1));
}

// The row must exist in leftList and system_ must be set; OnInput checks both. The name is copied
// out of the cell, because the list is rewritten before the method ends.
void CPageDgn::EraseRow(int row)
{
    const CListPanel::Row& cells = leftList.Rows()[static_cast<std::size_t>(row)];
    const QString name = cells.size() > 1 ? cells[1].text : QString();
    const std::wstring wideName = name.toStdWString();
    if (conSysIsValidPrgName(wideName.c_str()) == 0) return;
    // Erasing is an edit: EDIT mode, and not while programs are protected.
    if (conSysModeCmp(kEditMode) == 0 || conIsPrgLock() != 0) return;
    if (conSysGetCncSize() == 0) {
        panelframe::ShowTextBox(L"APP_WARNING_LIST");
        return;
    }
    int number = panelframe::ProgramNumber(name);
    // The number leaves the array of programs first and the file is deleted after it; a number
    // that the array does not give up ends the erase with the file untouched.
    if (conSysDelCncNumInArray(&number) == 0) {
        panelframe::ShowTextBox(L"APP_WARNING_PRG");
        return;
    }
    if (conSysDeleteCNCFile(wideName.c_str()) != 0) {
        ForgetErasedProgram(name);
        // Only the erased program stops being the one open for editing;
        // another program open stays editable.
        if (conSysGetLastOpenedCNC() == number) conSysSetLastOpenedCNC(0);
    }
    // The rows behind the erased one move up and get new numbers. Clearing the line keeps a second
    // INPUT from erasing the program that has taken over the same row.
    FillEraseList();
    system_->KeyInLine(0).Clear();
    RedrawKeyIn();
}

// The pages keep the program in different forms: the program page its full name, the position page
// the number without the letter, so "1234" becomes "O1234" before the comparison. Case does not
// matter in either, and a page showing another program is left alone.
void CPageDgn::ForgetErasedProgram(const QString& name)
{
    CPagePrg& program = system_->ProgramPage();
    if (program.programName.compare(name, Qt::CaseInsensitive) == 0) {
        program.programName.clear();
        program.programEditor.Clear();
    }
    CPagePos& position = system_->PositionPage();
    if (!position.programNumberText.isEmpty() &&
        (QStringLiteral("O") + position.programNumberText).compare(name, Qt::CaseInsensitive) == 0) {
        position.programNumberText.clear();
        position.programView.Clear();
        // A cycle start in MEM mode no longer runs the erased text.
        position.runText.clear();
    }
}

void CPageDgn::Relayout(const RECT& keyInRect)
{
    CTarviskPage::Relayout(keyInRect);
    if (system_ == nullptr) return;
    const int left = keyInRect.left;
    const int top = keyInRect.top;
    const int right = keyInRect.right;
    const int bottom = keyInRect.bottom - LayoutMetrics().lineHeight;
    const int width = right - left;
    const bool english = English();
    if (view >= kDataInputView && view <= kFileView) {
        const bool files = view == kFileView;
        // In the file view the lines fill the right half. With a key-in area from 0 to 1000 the
        // row line runs from 500 to 720 and the data line from 720 to 1000. In the other three
        // views they start at the left and take 20 and 30 percent of the width.
        const int first = files ? right / 2 : left;
        const int second = first + static_cast<int>((files ? 0.22 : 0.2) * width);
        const int end = second + static_cast<int>((files ? 0.28 : 0.3) * width);
        CEditBox& rowLine = system_->KeyInLine(0);
        rowLine.Create(system_, RECT{first, top, second, bottom});
        rowLine.SetCaptions(QStringLiteral("#("), QStringLiteral(")"));
        CEditBox& dataLine = system_->KeyInLine(1);
        dataLine.Create(system_, RECT{second, top, end, bottom});
        dataLine.SetCaptions(english ? QStringLiteral("DATA(") : QStringLiteral("数据("), QStringLiteral(")"));
        for (int k = 2; k < CTarviskSys::kKeyInLineCount; ++k)
            system_->KeyInLine(k).Create(system_, RECT{end, top, end, bottom});
    } else {
        // Outside the input and output views every line gets zero width, so none shows, but all
        // still exist for the calls below.
        for (int k = 0; k < CTarviskSys::kKeyInLineCount; ++k)
            system_->KeyInLine(k).Create(system_, RECT{left, top, left, bottom});
        for (int k = 0; k < 2; ++k) system_->KeyInLine(k).SetCaptions(QString(), QString());
    }
    for (int k = 2; k < CTarviskSys::kKeyInLineCount; ++k) system_->KeyInLine(k).SetCaptions(QString(), QString());
    for (int k = 0; k < CTarviskSys::kKeyInLineCount; ++k) system_->KeyInLine(k).Clear();
    // Exactly one line takes typing, and activeLine has to name the same one.
    system_->KeyInLine(0).Activate();
    for (int k = 1; k < CTarviskSys::kKeyInLineCount; ++k) system_->KeyInLine(k).Deactivate();
    system_->activeLine = 0;
    RedrawKeyIn();
}

void CPageDgn::PlaceSummary()
{
    const bool english = English();
    const QFont* font = system_ != nullptr ? &system_->MenuFont() : nullptr;
    // Creating the panel drops its values along with its old cells; the labels are written here
    // and the figures come from FillFileLists.
    summaryPanel.Create(this, font, 3, 2, 8, 0, width() / 2, 3 * LayoutMetrics().lineHeight);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column) summaryPanel.SetLabel(row, column, Text(kSummary[row][column], english));
}

void CPageDgn::PlaceAlarmTable()
{
    const int cx = width();
    const int cy = height();
    StyleList(alarmTable, LayoutMetrics().lineHeight, kLeftFormat);
    alarmTable.Create(this, system_ != nullptr ? &system_->LargeFont() : nullptr, 3, 2, 20, 20, cx - 20, cy);
    const int row = LayoutMetrics().lineHeight;
    // The headers meet at middle: a page 810 wide gives 408, so the left one runs from 8 to 408
    // and the right one from 408 to 808. They take the fourth line, between the three lines of the
    // summary and the lists, which begin at the fifth.
    const int middle = (cx - 10) / 2 + 8;
    const QFont* menuFont = system_ != nullptr ? &system_->MenuFont() : nullptr;
    leftHeader.Create(this, menuFont, 1, 4, 8, 3 * row, middle, 4 * row);
    rightHeader.Create(this, menuFont, 1, 4, middle, 3 * row, 2 * middle - 8, 4 * row);
    // Has to come last, as the Create calls above have just emptied the cells it writes.
    WriteTableTexts();
}

void CPageDgn::ShowLabels()
{
    // The level indexes the soft key texts, so a page not yet entered must not get past this
    // point.
    if (system_ == nullptr || level < 0 || level > 2) return;
    const bool english = English();
    const Texts* keys = kSoftKeys[level];
    system_->SoftKeyBar().SetItems(
        {Text(keys[0], english), Text(keys[1], english), Text(keys[2], english), Text(keys[3], english),
         Text(kMenuKey, english)});
    // The remainder is the key's place within its level: view 11 selects item 3, the fourth key.
    system_->SoftKeyBar().Select(view % 4, 1);
    ShowTitle();
    WriteTableTexts();
    PlaceLists();
}

void CPageDgn::ShowTitle()
{
    const bool english = English();
    for (const Title& title : kTitles) {
        // A view without an entry leaves the title bar as it stands.
        if (title.view != view) continue;
        CTitleBar& bar = system_->TitleBar();
        bar.SetCellText(0, Text(title.name, english));
        bar.SetCellText(1, QString());
        bar.SetCellText(2, QStringLiteral("E68"));
        bar.SetCellText(3, Text(title.group, english));
        bar.SetCellText(4, QString::fromLatin1(title.number));
    }
}

void CPageDgn::WriteTableTexts()
{
    const bool english = English();
    // Mind the argument order: the list takes column before row, the header panels below take row
    // before column.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 2; ++column)
            alarmTable.SetCellText(column, row, Text(kAlarmRows[row][column], english));
    for (int column = 0; column < 4; ++column) {
        leftHeader.SetLabel(0, column, Text(kHeaders[column], english));
        rightHeader.SetLabel(0, column, Text(kHeaders[column], english));
    }
}

void CPageDgn::PlaceLists()
{
    if (view != kEraseView && view != kFileView) return;
    const int cx = width();
    const int cy = height();
    const int rowHeight = LayoutMetrics().lineHeight;
    const QFont* font = system_ != nullptr ? &system_->MenuFont() : nullptr;
    if (view == kEraseView) {
        StyleList(leftList, rowHeight, kCentreFormat);
        leftList.Create(this, font, kListRows, 4, 8, 0, cx + 8, cy);
        // The erase view uses the full width for one list, so the right one is reduced to no rows.
        rightList.Create(this, font, 0, 4, 0, 0, 0, 0);
    } else {
        StyleList(leftList, rowHeight, kRightFormat);
        StyleList(rightList, rowHeight, kRightFormat);
        leftList.Create(this, font, kListRows, 4, 8, 4 * rowHeight, cx / 2 + 8, cy);
        rightList.Create(this, font, kListRows, 4, cx / 2 + 8, 4 * rowHeight, cx, cy);
    }
    // A list placed anew shows from its first row, however far it was paged
    // before.
    leftList.ClearAll();
    // This empties the texts as well, so the caller has to fill the lists again.
    rightList.ClearAll();
}

void CPageDgn::FillEraseList()
{
    // Rows are never removed, only blanked. After an erase the last used row would otherwise go on
    // showing the program that has moved up.
    for (int row = 0; row < static_cast<int>(leftList.Rows().size()); ++row)
        for (int column = 0; column < 3; ++column) leftList.SetCellText(column, row, QString());
    const std::vector<StoredProgram> programs = StoredPrograms();
    GrowTo(leftList, static_cast<int>(programs.size()));
    for (int i = 0; i < static_cast<int>(programs.size()); ++i) {
        leftList.SetCellText(0, i, QStringLiteral("#%1").arg(i + 1));
        leftList.SetCellText(1, i, panelframe::ProgramName(programs[static_cast<std::size_t>(i)].number));
        leftList.SetCellText(2, i, QString::number(programs[static_cast<std::size_t>(i)].length));
    }
}

void CPageDgn::FillFileLists(FilePaging paging)
{
    const std::vector<StoredProgram> programs = StoredPrograms();
    const int count = static_cast<int>(programs.size());
    const int rows = leftList.VisibleRows();
    // A page moves one row less than a column shows, so the left column's last program becomes its
    // first. With 10 rows and 30 programs the start goes 0, 9, 18, 27 and stays there, since 9
    // more would lie past the end; going back stops at 0.
    const int step = rows - 1;
    if (step > 0) {
        if (paging == FilePaging::Back && listStart != 0)
            listStart = std::max(listStart - step, 0);
        else if (paging == FilePaging::Forward && step < count - listStart)
            listStart += step;
    }
    // Each list holds as many rows as show, so that no program falls between
    // the two columns.
    GrowTo(leftList, rows);
    GrowTo(rightList, rows);
    const auto show = [&](CListPanel& list, int first) {
        for (int row = 0; row < rows; ++row) {
            const int i = first + row;
            const bool stored = i >= 0 && i < count;
            // Positions past the last program get empty texts, which also wipes what the row
            // showed before paging.
            const StoredProgram program = stored ? programs[static_cast<std::size_t>(i)] : StoredProgram{};
            list.SetCellText(0, row, stored ? panelframe::ProgramName(program.number) : QString());
            list.SetCellText(1, row, stored ? QString::number(program.length) : QString());
        }
    };
    show(leftList, listStart);
    // The right column goes on where the left one ends: with 10 rows and a start of 9 the left
    // shows programs 9 to 18, the right 19 to 28, counted from 0.
    show(rightList, listStart + rows);
    long long total = 0;
    // A program whose file is missing has no length to count.
    for (const StoredProgram& program : programs) total += std::max(program.length, 0);
    // Only values are written, next to the labels from PlaceSummary. Three programs with lengths
    // 100, 250 and -1 give 3 and 350, with 997 and 24650 remaining.
    summaryPanel.SetValue(1, 0, QString::number(count));
    summaryPanel.SetValue(2, 0, QString::number(total));
    summaryPanel.SetValue(1, 1, QString::number(kMaxPrograms - count));
    summaryPanel.SetValue(2, 1, QString::number(kMaxCharacters - total));
}

// The key-in lines lie in the system window, so updating this page would not repaint them.
void CPageDgn::RedrawKeyIn()
{
    if (system_ != nullptr) RedrawOwner(system_, system_->KeyInRect());
}

void CPageDgn::resizeEvent(QResizeEvent* event)
{
    CTarviskPage::resizeEvent(event);
    PlaceAlarmTable();
}

void CPageDgn::paintEvent(QPaintEvent*)
{
    // A pixmap without an area is null and cannot be painted on.
    if (width() <= 0 || height() <= 0) return;
    QPixmap buffer(size());
    buffer.fill(Qt::black);
    {
        // The inner block ends this painter before the buffer is copied to the page; the picture
        // appears in one step, without flicker.
        QPainter dc(&buffer);
        if (view == kAlarmView) {
            alarmTable.Draw(dc);
        } else if (view == kEraseView) {
            leftList.Draw(dc);
        } else if (view == kFileView) {
            summaryPanel.Draw(dc);
            leftHeader.Draw(dc);
            rightHeader.Draw(dc);
            leftList.Draw(dc);
            rightList.Draw(dc);
            dc.setPen(Qt::white);
            // Drawn last, so that the divider between the two columns lies on top of the lists and
            // the summary.
            dc.drawLine(width() / 2, 0, width() / 2, height());
        }
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}
