// The position page: views, labels, key-in layout, program search and
// placement. Its painting is in page_pos_paint.cpp.
#include "pages/page_pos.h"
#include "plugin/language.h"

#include "plugin/layout_metrics.h"
#include "screen/owner_redraw.h"
#include "system/tarvisk_sys.h"

#include <controllor/con.h>

#include <QResizeEvent>

#include <algorithm>
#include <array>
#include <ctime>

namespace {

// The controller's position display mode of POSI, COORDI and COMMAND.
constexpr std::array<int, 3> kDisplayModes = {0, 5, 1};

bool English()
{
    return tarvisk::EnglishTexts();
}

QString Text(bool english, const char* englishText, const char* chineseText)
{
    return QString::fromUtf8(english ? englishText : chineseText);
}

// Pads with zeros and does not cut: 7 gives "0007", 12345 stays "12345".
QString FourDigits(int number)
{
    return QString::asprintf("%04d", number);
}

}  // namespace

CPagePos::CPagePos()
{
    // No view has been chosen yet. OnEnter replaces -1 with POSI, and until then code that indexes
    // a table by view has to check its range.
    view = -1;
    // The page paints all of itself; nothing is erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    programView.background = 0;
    programView.textColour = 0xFAFAFA;
    programView.cursorLineBackground = 0x00DC00;
    programView.cursorLineTextColour = 0;
}

// The parent is stored before the base class creates the page, so overrides that run during
// creation already find it. A parent of another type leaves owner_ null, which the layout code
// tests for.
bool CPagePos::Create(int templateId, QWidget* parent)
{
    owner_ = dynamic_cast<CTarviskSys*>(parent);
    return CTarviskPage::Create(templateId, parent);
}

void CPagePos::OnInitDialog()
{
    CTarviskPage::OnInitDialog();
    scaler_.Relayout(this, kTemplateId, 96.0);
    // Whatever text the view held is dropped first, so it begins as the single character %.
    programView.Clear();
    programView.InsertChar(L'%');
}

void CPagePos::OnEnter()
{
    CTarviskPage::OnEnter();
    if (view == -1) view = kPositionView;
    // kDisplayModes has an entry for each of the views 0 to 2; SEARCH is view 3 and would index
    // past its end. On a later entry the kept view sends its mode again.
    if (view >= kPositionView && view <= kCommandView) conSetPosDisplayMode(kDisplayModes[view]);
    Refresh();
}

// Key n stands for view n - 1, so key 3 chooses view 2 (COMMAND) and sends display mode 1. Key 5
// skips the choice and falls through to the refresh with the view unchanged; other keys, such as
// 0, just repaint.
bool CPagePos::OnSoftKey(int key)
{
    if (key >= 1 && key <= 4) {
        const int chosen = key - 1;
        // Leaving here matters for typed text: Refresh runs Relayout, which clears the key-in
        // lines.
        if (view == chosen) return true;
        if (chosen != kSearchView) conSetPosDisplayMode(kDisplayModes[chosen]);
        view = chosen;
    } else if (key != 5) {
        update();
        return true;
    }
    Refresh();
    update();
    return true;
}

void CPagePos::OnInput(CTarviskSys* owner)
{
    if (view != kSearchView || owner == nullptr) return;
    if (conIsFeedHold() || conIsAutoRun()) return;
    // A failed open returns before the number, the status panel and runText are touched, so the
    // earlier search result stays whole.
    if (!owner->OpenTypedProgram(programView)) return;
    const int number = conSysGetLastOpenedCNC();
    if (number >= 0) programNumberText = FourDigits(number);
    statusPanel.SetValue(0, 1, programNumberText);
    statusPanel.SetValue(0, 2, FourDigits(programView.CursorLine()));
    runText = programView.Text();
}

// Shares the strip among the first four lines and gives any further line an empty rectangle. The
// shares add up to 1; for a width of 800 the lines get 240, 200, 200 and 160 pixels. Each product
// is cut to whole pixels, so at 803 the same four widths come out and three pixels stay free at
// the right.
void CPagePos::Relayout(const RECT& keyInRect)
{
    CTarviskPage::Relayout(keyInRect);
    if (owner_ == nullptr) return;
    const int lineHeight = LayoutMetrics().lineHeight;
    const int width = keyInRect.right - keyInRect.left;
    const int bottom = keyInRect.bottom - lineHeight;
    constexpr std::array<double, 4> kShares = {0.3, 0.25, 0.25, 0.2};
    int left = keyInRect.left;
    for (int k = 0; k < CTarviskSys::kKeyInLineCount; ++k) {
        CEditBox& line = owner_->KeyInLine(k);
        if (k < static_cast<int>(kShares.size())) {
            const int share = static_cast<int>(kShares[static_cast<std::size_t>(k)] * width);
            line.Create(owner_, RECT{left, keyInRect.top, left + share, bottom});
            left += share;
        } else {
            line.Create(owner_, RECT{});
        }
        // Each layout empties the lines, so text typed before a view change or MENU is gone
        // afterwards.
        line.Clear();
    }
    if (view == kSearchView) {
        const bool english = English();
        owner_->KeyInLine(0).SetCaptions(QStringLiteral("O("), QStringLiteral(")"));
        owner_->KeyInLine(1).SetCaptions(QStringLiteral("N("), QStringLiteral(")"));
        owner_->KeyInLine(2).SetCaptions(QStringLiteral("-("), QStringLiteral(")"));
        owner_->KeyInLine(3).SetCaptions(Text(english, "TAPE(", "纸带("), QStringLiteral(")"));
        // The active box and activeLine are set together: CPagePrg picks the line a delete key
        // acts on by activeLine, so a difference would send the key to another line than the
        // active one.
        owner_->KeyInLine(0).Activate();
        for (int k = 1; k < CTarviskSys::kKeyInLineCount; ++k) owner_->KeyInLine(k).Deactivate();
        owner_->activeLine = 0;
    }
    RedrawOwner(owner_, owner_->KeyInRect());
}

void CPagePos::ProgramListPageUp()
{
    programList.PageUp();
}

void CPagePos::ProgramListPageDown()
{
    programList.PageDown();
}

// Shared by page entry and the soft keys. The steps read view, so it must be set before this is
// called; OnSoftKey adds the repaint of the page.
void CPagePos::Refresh()
{
    WriteLabels();
    if (owner_ != nullptr) Relayout(owner_->KeyInRect());
    PlaceProgramView();
}

void CPagePos::WriteLabels()
{
    const bool english = English();
    if (owner_ != nullptr) {
        CMainMenu& bar = owner_->SoftKeyBar();
        bar.SetItems({Text(english, "POSI", "相对值"), Text(english, "COORDI", "坐标值"),
                      Text(english, "COMMAND", "指令值"), Text(english, "SEARCH", "呼叫"),
                      Text(english, "MENU", "菜单")});
        bar.Select(view, 1);
        static const std::array<std::array<const char*, 2>, 4> kTitles = {{{"[POSITION]", "[相对值]"},
                                                                           {"[COORDINATE]", "[坐标值]"},
                                                                           {"[COMMAND]", "[指令值]"},
                                                                           {"[PROGRAM SEARCH]", "[程序呼叫]"}}};
        CTitleBar& title = owner_->TitleBar();
        if (view >= 0 && view < static_cast<int>(kTitles.size())) {
            const auto& texts = kTitles[static_cast<std::size_t>(view)];
            title.SetCellText(0, Text(english, texts[0], texts[1]));
        }
        title.SetCellText(2, QString());
        title.SetCellText(3, Text(english, "MONITOR", "监视"));
        title.SetCellText(4, QString::number(view + 1));
    }
    if (view >= kPositionView && view <= kCommandView) {
        statusPanel.SetSplitText(1, 0, Text(english, "<SUB>", "<副>"));
        if (view == kCoordinateView) statusPanel.SetSplitText(1, 4, Text(english, "WORK0", "工件计数0"));
        if (view == kCommandView) {
            statusPanel.SetSplitText(1, 3, QStringLiteral("Fc"));
            statusPanel.SetSplitText(1, 4, QString());
        }
        statusPanel.MarkCellPlain(0, 0);
    }
    RefillProgramList();
}

void CPagePos::RefillProgramList()
{
    // A negative size counts as an empty list. Rows are rounded up to hold four numbers each: 9
    // programs give (9 + 3) / 4 = 3 rows, and an empty list still keeps one.
    const int count = std::max(conSysGetCncSize(), 0);
    const int rows = std::max((count + 3) / 4, 1);
    while (static_cast<int>(programList.Rows().size()) < rows)
        programList.InsertRow(static_cast<int>(programList.Rows().size()));
    // Every cell is written, so that a program gone from the list leaves no
    // number behind.
    for (int f = 0; f < static_cast<int>(programList.Rows().size()); ++f) {
        for (int j = 0; j < 4; ++j) {
            // The controller call takes a pointer, so each cell hands it a fresh copy of the
            // index. With 9 programs row 2, column 0 has index 8, the last one, and the cells
            // after it get empty text.
            int index = 4 * f + j;
            programList.SetCellText(j, f, index < count ? FourDigits(conSysGetCncNum(&index)) : QString());
        }
    }
}

void CPagePos::PlaceProgramView()
{
    const int cx = width();
    const int cy = height();
    const int row = LayoutMetrics().lineHeight;
    RECT place{0, cy - 2 * row, cx, cy};
    switch (view) {
    case kCoordinateView: place = RECT{0, 2 * row, static_cast<int>(0.3 * cx), cy - 2 * row}; break;
    case kCommandView: place = RECT{0, cy / 2, cx, cy}; break;
    case kSearchView: place = RECT{0, 0, cx, cy}; break;
    default: break;
    }
    programView.Place(this, place.left, place.top, place.right, place.bottom,
                      owner_ != nullptr ? &owner_->LargeFont() : nullptr);
    programView.SetEditable(true);
}

void CPagePos::resizeEvent(QResizeEvent* event)
{
    CTarviskPage::resizeEvent(event);
    OnSize(event->size().width(), event->size().height());
}

// Builds the panels of all four views for the new size, whichever view is shown, so choosing
// another view needs no new panels.
void CPagePos::OnSize(int cx, int cy)
{
    const int row = LayoutMetrics().lineHeight;
    const bool english = English();
    const QFont* menuFont = owner_ != nullptr ? &owner_->MenuFont() : nullptr;
    // The same 0.3 appears in PlaceProgramView for COORDI: program and meter stand left of this
    // edge, mainPanel right of it. Change both together.
    const int leftShare = static_cast<int>(0.3 * cx);
    meterRect_ = RECT{0, cy - 4 * row, leftShare, cy};

    // Nine rows hold two blocks of a heading and three axes: headings in rows 0 and 5, axes in
    // rows 1-3 and 6-8, with row 4 left empty between them.
    mainPanel.Create(this, menuFont, 9, 3, leftShare, 2 * row, cx, cy);
    const std::array<const char*, 3> topHeadings = {"[POSITIOM]", "[WORK(G54)]", "[MACHINE]"};
    const std::array<const char*, 3> topChinese = {"[现在值]", "[工件(G54)]", "[机械值]"};
    const std::array<const char*, 3> lowHeadings = {"[DIS TO]", "[POSI B]", "[NEXT]"};
    const std::array<const char*, 3> lowChinese = {"[残余值]", "[位置B]", "[下一指令]"};
    const std::array<const char*, 3> axes = {"X0.000", "Y0.000", "Z0.000"};
    for (int j = 0; j < 3; ++j) {
        const auto c = static_cast<std::size_t>(j);
        mainPanel.SetSplitText(0, j, Text(english, topHeadings[c], topChinese[c]));
        mainPanel.SetSplitText(5, j, Text(english, lowHeadings[c], lowChinese[c]));
        for (int a = 0; a < 3; ++a) {
            const QString axis = QString::fromLatin1(axes[static_cast<std::size_t>(a)]);
            mainPanel.SetSplitText(1 + a, j, axis);
            mainPanel.SetSplitText(6 + a, j, axis);
        }
    }
    mainPanel.MarkRowJoined(0);
    mainPanel.MarkRowJoined(5);

    statusPanel.Create(this, menuFont, 2, 5, 8, 0, cx - 5, 2 * row);
    statusPanel.SetSplitText(0, 0, QStringLiteral("E68"));
    statusPanel.SetSplitText(0, 1, QStringLiteral("O"));
    statusPanel.SetSplitText(0, 2, QStringLiteral("N"));
    statusPanel.SetSplitText(1, 1, QStringLiteral("O"));
    statusPanel.SetSplitText(1, 2, QStringLiteral("N"));
    statusPanel.SetSplitText(1, 3, QStringLiteral("Fc0"));

    largePanel.Create(this, owner_ != nullptr ? owner_->ScreenFont() : nullptr, 4, 2, 8, 2 * row, cx - 5, cy - 2 * row);
    for (int a = 0; a < 3; ++a)
        largePanel.SetSplitText(a, 0, QString::fromLatin1(axes[static_cast<std::size_t>(a)]));
    const std::array<const char*, 4> machine = {"S0", "T0", "M0", "Fc0"};
    for (int k = 0; k < 4; ++k) largePanel.SetSplitText(k, 1, QString::fromLatin1(machine[static_cast<std::size_t>(k)]));

    workPanel.Create(this, menuFont, 4, 1, cx / 2, 2 * row, cx - 5, cy / 2);
    workPanel.SetSplitText(0, 0, Text(english, "[WORK]", "[工件]"));
    for (int a = 0; a < 3; ++a) workPanel.SetSplitText(1 + a, 0, QString::fromLatin1(axes[static_cast<std::size_t>(a)]));

    const int programs = conSysReadPrgNameFile();
    programList.rowHeight = row;
    programList.backColour = 0;
    programList.textColour = 0x00E1FF;
    programList.Create(this, menuFont, std::max((programs + 3) / 4, 1), 4, 8, 2 * row, cx - 5, cy);

    PlaceProgramView();
}

std::optional<QString> CPagePos::ClockText(std::time_t time)
{
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return std::nullopt;
    char text[128];
    // strftime returns 0 when the text does not fit and leaves the buffer's content unspecified;
    // passing the length on turns that into an empty string instead of reading the buffer.
    const std::size_t length = std::strftime(text, sizeof text, "%H:%M:%S", &local);
    return QString::fromLatin1(text, static_cast<qsizetype>(length));
}
