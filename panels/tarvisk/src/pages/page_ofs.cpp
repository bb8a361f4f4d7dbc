/*
 * Shows the tool offsets, the tool register and the work offsets in one page widget and writes
 * typed values back to the controller. The view field decides which grids are painted, which
 * key-in prompts stand and where input goes, so it must be set before labels, key-in lines or
 * painting are refreshed. Place creates the grids for the current size, after which the fill
 * methods copy controller values into them as text. Input runs from the key-in lines through the
 * number parsers to the controller, and the stored value is read back into the list. The key-in
 * lines, title and soft key bar belong to system_, which may be null.
 */
#include "pages/page_ofs.h"
#include "plugin/language.h"

#include "plugin/layout_metrics.h"
#include "screen/owner_redraw.h"
#include "system/tarvisk_sys.h"

#include <panelframe/gdi.h>
#include <platform/drawtext_flags.h>

#include <controllor/con.h>

#include <QPainter>
#include <QPixmap>

#include <charconv>
#include <cmath>
#include <string>

namespace tarvisk {

namespace {

// The characters of a key-in line, read from the left.
struct Scan {
    // Only a reference is held, so the text must outlive the scan.
    const QString& text;
    qsizetype at = 0;

    // The end of the text and characters outside Latin-1 both read as '\0', which is neither a
    // digit, a blank nor a sign. The loops below therefore stop at the end without a bounds check
    // of their own.
    char Peek() const { return at < text.size() ? text[at].toLatin1() : '\0'; }
    bool AtDigit() const { return Peek() >= '0' && Peek() <= '9'; }
    void SkipBlanks()
    {
        while (Peek() == ' ' || Peek() == '\t') ++at;
    }
    // A sign: '-' kept, '+' dropped.
    void TakeSign(std::string& out)
    {
        // The '-' is added before the position moves, as both tests look at the same character.
        // '+' is dropped because std::from_chars does not accept it. Just one sign is taken, so
        // "--5" yields no number.
        if (Peek() == '-') out += '-';
        if (Peek() == '-' || Peek() == '+') ++at;
    }
    // True when at least one digit was taken.
    bool TakeDigits(std::string& out)
    {
        const qsizetype from = at;
        for (; AtDigit(); ++at) out += Peek();
        return at > from;
    }
};

}  // namespace

// Reads the whole number at the start of the text and ignores what follows: " -12abc" gives -12
// and "12.7" gives 12. Without a digit, or with a number too large for int, the result is empty
// rather than 0, so callers can tell a typed 0 from no number.
std::optional<int> LeadingInteger(const QString& text)
{
    Scan scan{text};
    std::string number;
    scan.SkipBlanks();
    scan.TakeSign(number);
    if (!scan.TakeDigits(number)) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

// Like LeadingInteger, but with a fraction and an exponent: ".5", "5." and "1.5E-2" are numbers,
// while "." and "-" are not. A number outside the range of double, such as "1e999", gives an empty
// result.
std::optional<double> LeadingDecimal(const QString& text)
{
    Scan scan{text};
    std::string number;
    scan.SkipBlanks();
    scan.TakeSign(number);
    bool digits = scan.TakeDigits(number);
    if (scan.Peek() == '.') {
        number += '.';
        ++scan.at;
        // The scan must come first in this expression: with digits already true from "12", a
        // reversed || would skip it and lose the fraction of "12.5".
        digits = scan.TakeDigits(number) || digits;
    }
    if (!digits) return std::nullopt;
    // An exponent counts only with its digits.
    if (scan.Peek() == 'E' || scan.Peek() == 'e') {
        // A second scan tries the exponent, so a failed try leaves the number untouched: "2e" and
        // "2e+" both stay 2. Starting one past the 'e' is fine at the end of the text, where Peek
        // gives '\0'.
        Scan exponentScan{text, scan.at + 1};
        std::string exponent = "e";
        exponentScan.TakeSign(exponent);
        if (exponentScan.TakeDigits(exponent)) number += exponent;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace tarvisk

namespace {

using panelframe::ToQRect;

constexpr COLORREF kListText = RGB(255, 225, 0);
constexpr COLORREF kWorkNumberText = RGB(65, 162, 232);
constexpr int kKeyInLines = CTarviskSys::kKeyInLineCount;
// The rows of the work offset list that are G54-G59, then EXT.
constexpr int kWorkSystems = 6;
constexpr int kExtRow = 6;

// The format must take exactly one double. A width in it pads the text, so "%9.3f" turns 1.5 into
// "1.500" with four blanks before it.
QString Fixed3(const char* format, double value)
{
    const QString text = QString::asprintf(format, value);
    return text.isEmpty() ? QStringLiteral("0.000") : text;
}

// A label and a value of a header cell.
struct HeaderText {
    const char* label;
    const char* value;
};

void SetCell(CPosPanel& panel, int row, int column, const QString& label, const QString& value)
{
    panel.SetLabel(row, column, label);
    panel.SetValue(row, column, value);
}

QString InLanguage(bool english, const char* inEnglish, const char* inChinese)
{
    return QString::fromUtf8(english ? inEnglish : inChinese);
}

}  // namespace

// Divides the page into bands of line height r. With cx 800, cy 600 and r 20, the header covers y
// 0 to 40, the tool offsets 60 to 580, the work offsets 100 to 580 and the tool strip 580 to 600.
// Several rectangles overlap, such as machine and offsetHeader, which both start at 2 * r;
// paintEvent draws only those of the current view.
CPageOfs::Placement CPageOfs::PlacementFor(int cx, int cy, int r)
{
    Placement placement;
    placement.header = RECT{8, 0, cx - 5, 2 * r};
    placement.machine = RECT{8, 2 * r, cx - 5, 5 * r};
    placement.offsetHeader = RECT{8, 2 * r, cx - 5, 3 * r};
    placement.toolOffsets = RECT{8, 3 * r, cx - 5, cy - r};
    placement.toolRegister = RECT{8, 2 * r, cx - 5, cy - r};
    placement.workOffsets = RECT{8, 5 * r, cx - 5, cy - r};
    placement.toolStrip = RECT{8, cy - r, cx / 2, cy};
    return placement;
}

CPageOfs::CPageOfs()
{
    // OnEnter turns this marker into the offset view; any other view it finds is kept.
    view = kNoView;
    // The page paints every pixel of itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CPageOfs::OnInitDialog()
{
    CTarviskPage::OnInitDialog();
    // The cast gives null when the parent is not a CTarviskSys. Methods that reach the title, soft
    // keys or key-in lines check for that or are called behind such a check.
    system_ = dynamic_cast<CTarviskSys*>(parentWidget());
    scaler_.Relayout(this, kTemplateId, 96.0);
}

bool CPageOfs::English() const
{
    return tarvisk::EnglishTexts();
}

void CPageOfs::resizeEvent(QResizeEvent* event)
{
    CTarviskPage::resizeEvent(event);
    Place();
}

// Creates all grids for the current size and fills the lists.
void CPageOfs::Place()
{
    // OnEnter calls this as well as resizeEvent, so an unchanged size must return here; otherwise
    // each entry would create the grids again.
    if (placedSize_ == size()) return;
    placedSize_ = size();
    const int r = LayoutMetrics().lineHeight;
    const Placement placement = PlacementFor(width(), height(), r);
    const QFont* font = system_ != nullptr ? &system_->MenuFont() : nullptr;
    for (CListPanel* list : {&toolOffsets_, &toolRegister_, &workOffsets_}) {
        list->rowHeight = r;
        list->backColour = 0;
        list->textColour = kListText;
    }
    // Column 0 holds the work offset number and gets its own colour and left alignment, while the
    // coordinates beside it are right-aligned.
    workOffsets_.currentColumn = 0;
    workOffsets_.currentColumnTextColour = kWorkNumberText;
    workOffsets_.currentColumnFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    workOffsets_.format = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
    const auto create = [&](CListPanel& list, int rows, int columns, const RECT& rect) {
        list.Create(this, font, rows, columns, rect.left, rect.top, rect.right, rect.bottom);
    };
    const auto grid = [&](CPosPanel& panel, int rows, int columns, const RECT& rect) {
        panel.Create(this, font, rows, columns, rect.left, rect.top, rect.right, rect.bottom);
    };
    grid(headerPanel, 2, 4, placement.header);
    grid(machinePanel, 4, 4, placement.machine);
    grid(offsetHeader, 1, 5, placement.offsetHeader);
    grid(toolStrip, 1, 2, placement.toolStrip);
    SetCell(toolStrip, 0, 0, QStringLiteral("T"), QStringLiteral("0"));
    SetCell(toolStrip, 0, 1, QStringLiteral("M"), QStringLiteral("0"));
    create(toolOffsets_, kToolCount, kOffsetColumns, placement.toolOffsets);
    create(toolRegister_, kRegisterRows, kRegisterColumns, placement.toolRegister);
    create(workOffsets_, kWorkRows, kWorkColumns, placement.workOffsets);
    // New grids are empty: what they showed is read again.
    OnLengthCompOn();
    OnLengthCompOff();
    FillToolRegister();
}

void CPageOfs::OnEnter()
{
    CTarviskPage::OnEnter();
    if (view == kNoView) view = kOffsetView;
    // The grids must exist before the fills and labels below write into them.
    Place();
    conSetPosDisplayMode(5);
    // Reads the tool offsets again on each entry, so values changed while the page was left are
    // shown.
    OnLengthCompOn();
    RelayoutKeyIn();
    RefreshLabels();
    Redraw();
}

// Fills the tool offset list from the controller. Tools count from 1 and rows from 0: row 4 shows
// "005" and reads tool 5, whose kinds 0 to 3 go to columns 1 to 4.
void CPageOfs::OnLengthCompOn()
{
    for (int row = 0; row < kToolCount; ++row) {
        toolOffsets_.SetCellText(0, row, QString::asprintf("%03d", row + 1));
        int tool = row + 1;
        for (int kind = 0; kind < 4; ++kind) {
            // The call takes addresses, so it gets a copy of the kind and the loop counter stays
            // out of its reach.
            int column = kind;
            toolOffsets_.SetCellText(kind + 1, row, Fixed3("%9.3f", conSysGetOffsetValue(&tool, &column)));
        }
    }
}

// Fills the work offset list. Only the G54-G59 and EXT rows read the controller; the rows after
// them get a number and fixed zeros.
void CPageOfs::OnLengthCompOff()
{
    for (int row = 0; row < kWorkRows; ++row) {
        if (row < kWorkSystems || row == kExtRow) {
            const int number = 54 + row;
            workOffsets_.SetCellText(0, row,
                                     row == kExtRow ? QStringLiteral("60 EXT")
                                                    : QString::asprintf("%d G%d", number, number));
            // The controller keeps EXT as entry 0 and G54-G59 as entries 1 to 6, whereas the list
            // puts EXT last: row 0 reads entry 1, row 5 entry 6 and row 6 entry 0.
            int entry = row == kExtRow ? 0 : row + 1;
            for (unsigned char axis = 0; axis < 3; ++axis)
                workOffsets_.SetCellText(axis + 1, row, Fixed3("%3.3f", conSysGetWorkcoord(&entry, &axis)));
        } else {
            // Numbering starts again after the EXT row, so row 7 reads "101 P01".
            workOffsets_.SetCellText(0, row, QString::asprintf("1%02d P%02d", row - kExtRow, row - kExtRow));
            for (int column = 1; column < kWorkColumns; ++column)
                workOffsets_.SetCellText(column, row, QStringLiteral("0.000"));
        }
    }
}

// Row 0 carries the headings of three side-by-side groups, in the language of the moment; the rows
// below are set to "0" without asking the controller.
void CPageOfs::FillToolRegister()
{
    const QString tool = InLanguage(English(), "TOOL", "刀具");
    const QString heading[kRegisterColumns] = {QStringLiteral("MG"), tool, QStringLiteral("-D"),
                                               QStringLiteral("MG"), tool, QStringLiteral("-D"),
                                               QStringLiteral("MG"), tool, QStringLiteral("-D")};
    for (int column = 0; column < kRegisterColumns; ++column) {
        toolRegister_.SetCellText(column, 0, heading[column]);
        for (int row = 1; row < kRegisterRows; ++row) toolRegister_.SetCellText(column, row, QStringLiteral("0"));
    }
}

// Switches views and pages the lists. The work view is entered and left by key 5 alone: keys 1, 2
// and 4 do not change the view there. Each branch sets view before the refresh calls, which read
// it.
bool CPageOfs::OnSoftKey(int key)
{
    const bool workView = view == kWorkView;
    switch (key) {
    case 0:
    case 6: {
        // The outer keys page the list of the offset or work offset view.
        CListPanel* list = workView ? &workOffsets_ : view == kOffsetView ? &toolOffsets_ : nullptr;
        if (list != nullptr && key == 0) list->PageUp();
        if (list != nullptr && key == 6) list->PageDown();
        // The register and life views have no list to page, yet the key still counts as handled.
        return true;
    }
    case 1:
        if (workView || view == kOffsetView) return false;
        view = kOffsetView;
        conSetPosDisplayMode(5);
        OnLengthCompOn();
        RelayoutKeyIn();
        RefreshLabels();
        Redraw();
        return true;
    case 2:
        // From the register or work view the view stays as it is, but the key-in lines are still
        // laid out again, which clears what was typed.
        if (view == kOffsetView || view == kLifeView) {
            view = kRegisterView;
            FillToolRegister();
        }
        RelayoutKeyIn();
        RefreshLabels();
        Redraw();
        return true;
    case 3: return true;
    case 4:
        if (view == kOffsetView || view == kRegisterView) {
            view = kLifeView;
            RefreshLabels();
            Redraw();
        }
        return true;
    case 5:
        conSetPosDisplayMode(2);
        if (workView) {
            view = kOffsetView;
            if (system_ != nullptr) system_->SoftKeyBar().Select(0, 1);
        } else {
            SetMachinePanelTexts();
            view = kWorkView;
            // The work offsets are read again each time their view is opened with this key.
            OnLengthCompOff();
            if (system_ != nullptr) {
                system_->SoftKeyBar().Select(0, 1);
                system_->SoftKeyBar().Select(3, 0);
            }
        }
        RefreshLabels();
        // Relayout ends with a redraw of the page, so this branch needs no Redraw of its own.
        RelayoutKeyIn();
        return false;
    default: return true;
    }
}

void CPageOfs::SetMachinePanelTexts()
{
    const bool english = English();
    const QString zero = QStringLiteral("0.000");
    SetCell(machinePanel, 0, 0, QString(), QString());
    SetCell(machinePanel, 0, 1, QStringLiteral("<X>"), QString());
    SetCell(machinePanel, 0, 2, QStringLiteral("<Y>"), QString());
    SetCell(machinePanel, 0, 3, QStringLiteral("<Z>"), QString());
    SetCell(machinePanel, 1, 0, InLanguage(english, "[MACHINE]", "[机械值]"), QString());
    SetCell(machinePanel, 2, 0, InLanguage(english, "[TLM]", "[刀长]"), QString());
    for (int column = 1; column < 4; ++column) {
        SetCell(machinePanel, 1, column, QString(), zero);
        SetCell(machinePanel, 2, column, QString(), zero);
        SetCell(machinePanel, 3, column, QString(), QString());
    }
    SetCell(machinePanel, 3, 0, QStringLiteral("#"), QString());
}

// Writes the header for the current view. The register view has its own eight cells and returns
// early; the work view keeps just the two ABS and INC hints; the other views add the machine Z,
// the surface height and the column headings.
void CPageOfs::SetHeaderTexts()
{
    const bool english = English();
    const bool toolView = view != kRegisterView && view != kWorkView;
    if (view == kRegisterView) {
        const HeaderText row0[4] = {{"HEAD", ""}, {"NEXT", "1"}, {"NEXT", "2"}, {"NEXT", "3"}};
        const HeaderText row0Chinese[4] = {{"主轴", ""}, {"备用", "1"}, {"备用", "2"}, {"备用", "3"}};
        for (int column = 0; column < 4; ++column) {
            const HeaderText& text = english ? row0[column] : row0Chinese[column];
            SetCell(headerPanel, 0, column, QString::fromUtf8(text.label), QString::fromUtf8(text.value));
            SetCell(headerPanel, 1, column, QString(), QString());
        }
        return;
    }
    // The machine Z the controller reported last stays while the header
    // shows it.
    const bool showedZ = headerPanel.Label(0, 3) == QLatin1String("Z");
    // Must be read before the loop below blanks the cell. The label tells whether the value is a
    // Z: after the register or work view the cell holds something else, and the display starts
    // again at 0.000.
    const QString machineZ = showedZ ? headerPanel.Value(0, 3) : QString();
    SetCell(headerPanel, 0, 0, InLanguage(english, "#A.ABS", "#A.绝对"), QString());
    SetCell(headerPanel, 0, 1, InLanguage(english, "#I.INC", "#I.增量"), QString());
    for (int column = 0; column < 4; ++column) {
        if (column >= 2) SetCell(headerPanel, 0, column, QString(), QString());
        SetCell(headerPanel, 1, column, QString(), QString());
    }
    if (!toolView) return;
    SetCell(headerPanel, 0, 2, InLanguage(english, "[MACHINE]", "[机械值]"), QString());
    SetCell(headerPanel, 0, 3, QStringLiteral("Z"), machineZ.isEmpty() ? QStringLiteral("0.000") : machineZ);
    SetCell(headerPanel, 1, 2, InLanguage(english, "SURFACE", "基准高"), QString());
    SetCell(headerPanel, 1, 3, QStringLiteral("#O="), QStringLiteral("0.000"));
    const char* headings[kOffsetColumns] = {"#", "LENG", "WEAR", "RADIUS", "WEAR"};
    const char* headingsChinese[kOffsetColumns] = {"#", "长补正", "长磨耗", "径补正", "径磨耗"};
    for (int column = 0; column < kOffsetColumns; ++column)
        SetCell(offsetHeader, 0, column, InLanguage(english, headings[column], headingsChinese[column]), QString());
}

// Brings the header, title bar and soft key bar into line with view. The header is part of the
// page and is written even without system_.
void CPageOfs::RefreshLabels()
{
    SetHeaderTexts();
    if (system_ == nullptr) return;
    const bool english = English();
    CTitleBar& title = system_->TitleBar();
    CMainMenu& bar = system_->SoftKeyBar();
    title.SetCellText(1, QString());
    title.SetCellText(2, QStringLiteral("E68"));
    // The Chinese title uses one word in the offset and life views and another in the register and
    // work views; English has the same word for all.
    const bool toolWord = view == kOffsetView || view == kLifeView;
    title.SetCellText(3, english ? QStringLiteral("TOOL") : toolWord ? QStringLiteral("刀具") : QStringLiteral("工具"));
    if (view == kWorkView) {
        bar.SetItems({InLanguage(english, "WORK", "工件"), InLanguage(english, "PROCESS", "加工"),
                      InLanguage(english, "I/O PAR", "I/O参数"), InLanguage(english, "SETUP", "准备"),
                      InLanguage(english, "MENU", "菜单")});
        title.SetCellText(0, InLanguage(english, "[WORKOFFSET]", "[工件坐标补正]"));
        title.SetCellText(4, QStringLiteral("5.1/9"));
        bar.Select(0, 1);
        return;
    }
    // An item's index is its soft key less one, which is why the selections below are 0 for
    // offset, 1 for register and 3 for life. The empty third item matches key 3, which does
    // nothing on this page.
    bar.SetItems({InLanguage(english, "OFFSET", "补正"), InLanguage(english, "REGIST", "登录"), QString(),
                  InLanguage(english, "LIFE", "寿命"), InLanguage(english, "MENU", "菜单")});
    if (view == kRegisterView) {
        title.SetCellText(0, InLanguage(english, "[T-REGIST]", "[刀具登录]"));
        title.SetCellText(4, QStringLiteral("2.1/1"));
        bar.Select(1, 1);
    } else {
        title.SetCellText(0, InLanguage(english, "[TOOL OFFSET]", "[刀具补偿]"));
        title.SetCellText(4, QStringLiteral("1.1/20"));
        bar.Select(view == kLifeView ? 3 : 0, 1);
    }
}

// Places the key-in lines for the current view, sets their prompts and empties them. Anything
// typed but not entered is lost, so it belongs after a change of view rather than in a mere
// repaint.
void CPageOfs::Relayout(const RECT& keyInRect)
{
    CTarviskPage::Relayout(keyInRect);
    if (system_ == nullptr) return;
    system_->activeLine = 0;
    const bool english = English();
    const int top = keyInRect.top;
    const int bottom = keyInRect.bottom - LayoutMetrics().lineHeight;
    const int w = keyInRect.right - keyInRect.left;
    int lefts[kKeyInLines + 1];
    lefts[0] = keyInRect.left;
    if (view == kWorkView) {
        // Shares of the width for all but the last line, which takes the rest up to the right
        // edge. With a width of 1000 from 0, the lines start at 0, 150, 490, 740 and 990.
        const double widths[kKeyInLines - 1] = {0.15, 0.34, 0.25, 0.25};
        for (int k = 0; k < kKeyInLines - 1; ++k) lefts[k + 1] = lefts[k] + static_cast<int>(widths[k] * w);
        lefts[kKeyInLines] = keyInRect.right;
    } else {
        // The register view keeps the offset view's five equal lines.
        for (int k = 0; k < kKeyInLines; ++k) lefts[k + 1] = lefts[k] + static_cast<int>(0.2 * w);
    }
    QString prompts[kKeyInLines];
    QString suffixes[kKeyInLines];
    if (view == kWorkView || view == kRegisterView) {
        if (view == kWorkView) {
            prompts[0] = QStringLiteral("#(");
            prompts[1] = InLanguage(english, "DATA(", "数据(");
            prompts[2] = prompts[3] = QStringLiteral("(");
        } else {
            prompts[0] = QStringLiteral("MG(");
            prompts[1] = InLanguage(english, "TOOL(", "刀具(");
            prompts[2] = QStringLiteral("D(");
            prompts[3] = InLanguage(english, "AUX(", "辅助(");
        }
        for (int k = 0; k < kKeyInLines - 1; ++k) suffixes[k] = QStringLiteral(")");
    } else {
        for (QString& suffix : suffixes) suffix = QStringLiteral(":");
    }
    for (int k = 0; k < kKeyInLines; ++k) {
        CEditBox& line = system_->KeyInLine(k);
        line.Create(system_, RECT{lefts[k], top, lefts[k + 1], bottom});
        line.SetCaptions(prompts[k], suffixes[k]);
    }
    for (int k = 0; k < kKeyInLines; ++k) {
        CEditBox& line = system_->KeyInLine(k);
        line.Clear();
        if (k == 0)
            line.Activate();
        else
            line.Deactivate();
    }
    Redraw();
}

void CPageOfs::RelayoutKeyIn()
{
    if (system_ != nullptr) Relayout(system_->KeyInRect());
}

// Stores the typed line in the offset and work offset views; in the others it only redraws.
void CPageOfs::OnInput(CTarviskSys* owner)
{
    if (owner != nullptr) system_ = owner;
    if (system_ == nullptr) return;
    if (view == kOffsetView)
        InputToolOffsets();
    else if (view == kWorkView)
        InputWorkOffsets();
    RedrawKeyIn();
    Redraw();
}

void CPageOfs::InputToolOffsets()
{
    // A tool the list has no row for is not stored: its lines stay typed.
    const std::optional<int> tool = tarvisk::LeadingInteger(system_->KeyInLine(0).Text());
    if (!tool || *tool < 1 || *tool > kToolCount) return;
    for (int k = 1; k < kOffsetColumns; ++k) {
        CEditBox& line = system_->KeyInLine(k);
        if (line.Text().isEmpty()) continue;
        // A line without a number keeps its text and the table its value.
        std::optional<double> value = tarvisk::LeadingDecimal(line.Text());
        if (!value) continue;
        int row = *tool;
        int column = k - 1;
        conSysSetOffsetValue(&row, &column, &*value);
        // What the table holds, should it have refused the value.
        toolOffsets_.SetCellText(k, *tool - 1, QString::asprintf("%9.3f", conSysGetOffsetValue(&row, &column)));
        line.Clear();
    }
    // Runs even when no value was typed, so a tool number alone brings its row into view.
    toolOffsets_.ScrollToRow(*tool - 1);
}

void CPageOfs::InputWorkOffsets()
{
    const std::optional<int> number = tarvisk::LeadingInteger(system_->KeyInLine(0).Text());
    // Only 54 to 60 can be entered; the rows numbered from 101 are turned away here.
    if (!number || *number < 54 || *number > 60) return;
    const int row = *number - 54;
    // The same mapping as in OnLengthCompOff: 55 is row 1 and entry 2, while 60 is row 6 and entry
    // 0.
    const int entry = row < kWorkSystems ? row + 1 : 0;
    for (int k = 1; k < kWorkColumns; ++k) {
        CEditBox& line = system_->KeyInLine(k);
        if (line.Text().isEmpty()) continue;
        const std::optional<double> value = tarvisk::LeadingDecimal(line.Text());
        if (!value) continue;
        // The read takes addresses of changeable variables, so it gets a copy of the constant
        // entry.
        int table = entry;
        unsigned char axis = static_cast<unsigned char>(k - 1);
        // A refused write leaves the table's value to be shown.
        double result = conSysGetWorkcoord(&table, &axis);
        conInputWorkCoord(entry, axis, *value, &result, 1);
        workOffsets_.SetCellText(k, row, QString::asprintf("%3.3f", result));
        line.Clear();
    }
}

// Acts on the active key-in line only, and nothing reaches the controller.
void CPageOfs::OnDelete()
{
    if (system_ == nullptr) return;
    system_->KeyInLine(system_->activeLine).DeleteChar();
    RedrawKeyIn();
}

void CPageOfs::OnCancelKey()
{
    if (system_ == nullptr) return;
    system_->KeyInLine(system_->activeLine).Clear();
    RedrawKeyIn();
}

// The key-in lines are created on system_, not on this page, so redrawing the page would not show
// their new text.
void CPageOfs::RedrawKeyIn() const
{
    if (system_ != nullptr) RedrawOwner(system_, system_->KeyInRect());
}

void CPageOfs::Redraw()
{
    // repaint draws at once instead of queueing. A hidden page is skipped, as it gets a paint
    // event when it is shown.
    if (isVisible()) repaint();
}

void CPageOfs::paintEvent(QPaintEvent*)
{
    QPixmap buffer(size());
    // The fill covers areas without a grid, which the opaque paint attribute set in the
    // constructor requires.
    buffer.fill(Qt::black);
    {
        // The inner block ends this painter before the pixmap is copied to the screen; a pixmap
        // should not be used as a source while a painter is still active on it.
        QPainter dc(&buffer);
        headerPanel.Draw(dc);
        switch (view) {
        case kOffsetView:
            offsetHeader.Draw(dc);
            toolOffsets_.Draw(dc);
            toolStrip.Draw(dc);
            break;
        case kRegisterView:
            toolRegister_.Draw(dc);
            toolStrip.Draw(dc);
            break;
        case kWorkView:
            machinePanel.Draw(dc);
            workOffsets_.Draw(dc);
            break;
        // The life view draws no grid beyond the header.
        default: break;
        }
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}
