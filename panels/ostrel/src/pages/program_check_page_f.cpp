/*
 * Arranges the check screen in two halves: four position blocks above the G codes and modal values
 * on the left; feed, counts, times and the program text on the right. It keeps the base class's
 * program view and page link, hides its three blocks and overrides its virtual value operations to
 * write into blocks of its own. The base OnInitDialog is not called, so m_ready does the work of
 * the base's private flag: it is set once all texts are in place, and each operation that writes a
 * cell tests it first.
 */
#include "pages/program_check_page_f.h"

#include "pages/page_controls.h"
#include "pages/program_page.h"
#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"
#include "system/screen_fonts.h"

#include <platform/drawtext_flags.h>

namespace {

using ostrel::NameControl;

constexpr COLORREF kSilver = ostrel::kScreenSilver;
constexpr COLORREF kBlack = ostrel::kScreenBlack;
constexpr COLORREF kLabelBlue = RGB(10, 80, 170);
constexpr COLORREF kLabelGreen = RGB(0, 80, 0);
// Used for the big F of the feed line only; the position labels have kLabelGreen.
constexpr COLORREF kFeedLetterGreen = RGB(25, 105, 15);

QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

}  // namespace

CPagePrgCheckF::CPagePrgCheckF(const CPagePrg* page)
    : CPagePrgCheck(page, kTemplateId),
      m_feedLine(this),
      m_countLine(this),
      m_timeBlock(this),
      m_modalValues(this),
      m_gCodes(this),
      m_titleBar(this)
{
    // The D screen's blocks take no part here; the value block's number
    // belongs to this screen's modal block.
    for (CWelmarcCoordinateStatic* unused : {&PositionBlock(), &ModalBlock(), &ValueBlock()}) {
        // Number and object name are both cleared, so a lookup by either does not end at a hidden
        // block.
        panelframe::SetControlId(unused, 0);
        unused->setObjectName(QString());
        unused->hide();
    }
    // The array's elements are built without a parent, unlike the controls in the initialiser
    // list. setParent leaves a widget hidden, so PlaceControls has to show them.
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        m_positions[i].setParent(this);
        NameControl(m_positions[i], kPositionBlockIds[i]);
    }
    NameControl(m_feedLine, kFeedLineId);
    NameControl(m_countLine, kCountLineId);
    NameControl(m_timeBlock, kTimeBlockId);
    NameControl(m_modalValues, kModalBlockId);
    NameControl(m_gCodes, kGCodeBlockId);
    NameControl(m_titleBar, kTitleBarId);
    // The panel's digit face: the font table gives its seven-segment stand-in.
    m_digitFont = ScreenFont(L"Panel AD Mono", static_cast<int>(PluginLayout().pageHeight * 0.12), 400);
}

// Controls are placed first and filled afterwards. InitProgramView is this class's own method; the
// base's method of that name is private and not used here.
void CPagePrgCheckF::OnInitDialog()
{
    PlaceControls();
    InitPositionBlocks();
    InitFeedLine();
    InitCountAndTime();
    InitModalBlocks();
    InitProgramView();
    m_ready = true;
}

// On a 1000 by 400 page the halves are 500 wide, b is 260 and r is 24. The right half then stacks
// the feed line at 0, the count at 48, the times at 72, the title bar at 120 and the program from
// 144 down. On the left, each position block is 250 by 130, and the lower blocks run from 260 to
// 400.
void CPagePrgCheckF::PlaceControls()
{
    const ScreenLayout& layout = PluginLayout();
    const int w = layout.screenWidth;
    const int p = layout.pageHeight;
    const int a = static_cast<int>(w * 0.5);
    const int b = static_cast<int>(p * 0.65);
    const int r = static_cast<int>(p * 0.06);
    const int blockWidth = static_cast<int>(a * 0.5);
    const int blockHeight = static_cast<int>(b * 0.5);
    // Index 0 is top left, 1 top right, 2 bottom left and 3 bottom right. The captions in
    // InitPositionBlocks and the block numbers in ShowPosition depend on this order.
    const int lefts[] = {0, blockWidth, 0, blockWidth};
    const int tops[] = {0, 0, blockHeight, blockHeight};
    for (std::size_t i = 0; i < m_positions.size(); ++i)
        m_positions[i].setGeometry(lefts[i], tops[i], blockWidth, blockHeight);
    m_feedLine.setGeometry(a, 0, a, 2 * r);
    m_countLine.setGeometry(a, 2 * r, a, r);
    m_timeBlock.setGeometry(a, 3 * r, a, 2 * r);
    m_titleBar.setGeometry(a, 5 * r, a, r);
    // Width and height are taken as remainders, so the program view reaches the right and bottom
    // edges even when the fractions were rounded down.
    ProgramView().setGeometry(a, 6 * r, w - a, p - 6 * r);
    m_gCodes.setGeometry(0, b, blockWidth, p - b);
    m_modalValues.setGeometry(blockWidth, b, blockWidth, p - b);
    for (QWidget* control : std::initializer_list<QWidget*>{&m_feedLine, &m_countLine, &m_timeBlock, &m_titleBar,
                                                            &ProgramView(), &m_gCodes, &m_modalValues})
        control->show();
    for (CWelmarcCoordinateStatic& block : m_positions)
        block.show();

    m_titleBar.SetText(QStringLiteral("PROGRAM"));
    m_titleBar.SetColors(RGB(0, 0, 192), RGB(255, 255, 255));
    m_titleBar.SetFont(&PluginScreenFonts().small);
    m_titleBar.SetTextFormat(DT_CENTER);
}

// Each block has a caption on row 0 and four axes on rows 1 to 4, the letter in column 0 and the
// value in column 1.
void CPagePrgCheckF::InitPositionBlocks()
{
    const OstrelSystem* system = ProgramPage() != nullptr ? ProgramPage()->Owner() : nullptr;
    const bool chinese = system != nullptr && system->IsChinese();
    const bool turning = Plugin().machineType == 0;
    static const char* const kEnglish[] = {"RELATIVE", "ABSOLUTE", "MACHINE", "DIS. TO GO"};
    static const char* const kChinese[] = {"相对坐标", "绝对坐标", "机械坐标", "余量移动"};
    for (std::size_t i = 0; i < m_positions.size(); ++i) {
        CWelmarcCoordinateStatic& b = m_positions[i];
        b.SetCellInset(false);
        b.SetColors(kSilver, kBlack);
        b.SetDisplayFont(&PluginScreenFonts().small);
        b.SetMergeFirstRow(true);
        b.SetLayout(5, {0.2f, 0.8f});
        for (int row = 0; row < 5; ++row) {
            // Row 0 is one merged caption with a font of its own, so its second column needs none.
            b.SetCellFont(row == 0 ? &PluginScreenFonts().arial : &PluginScreenFonts().small, row, 0);
            if (row > 0)
                b.SetCellFont(&PluginScreenFonts().small, row, 1);
            b.SetCellTextColor(kLabelGreen, row, 0);
            b.SetCellFormat(0, row, 0);
            b.SetCellFormat(DT_RIGHT, row, 1);
        }
        static const char* const kMilling[] = {"X", "Y", "Z", "C"};
        static const char* const kTurningRelative[] = {"U", "W", "B", "C"};
        static const char* const kTurning[] = {"X", "Z", "B", "C"};
        // Only block 0, the relative one, uses U and W, and only on a turning machine. There the
        // second label is Z or W instead of Y, which is why ShowPosition moves axis 2 up to row 2.
        const char* const* labels = !turning ? kMilling : i == 0 ? kTurningRelative : kTurning;
        for (int row = 1; row < 5; ++row) {
            b.SetCellText(QStringLiteral("0.000"), row, 1);
            b.SetCellText(Latin(labels[row - 1]), row, 0);
        }
        b.SetCellText(QString::fromUtf8(chinese ? kChinese[i] : kEnglish[i]), 0, 0);
    }
}

// Letter, number and unit have separate cells, so ShowFeedUnit can replace the unit without
// knowing the feed. "MM/MIN" stands until the first report brings another unit.
void CPagePrgCheckF::InitFeedLine()
{
    CWelmarcCoordinateStatic& b = m_feedLine;
    b.SetColors(kSilver, kBlack);
    b.SetLayout(1, {0.08f, 0.6f, 0.32f});
    // The digit font is handed over by address; as a member it lives as long as the line does. The
    // constructor makes it 12 % of the page height, matching the line's two 6 % rows: 48 for a
    // page of 400.
    b.SetCellFont(&m_digitFont, 0, 0);
    b.SetCellFont(&m_digitFont, 0, 1);
    b.SetCellFont(&PluginScreenFonts().small, 0, 2);
    b.SetCellTextColor(kFeedLetterGreen, 0, 0);
    b.SetCellFormat(0, 0, 0);
    b.SetCellFormat(DT_RIGHT, 0, 1);
    b.SetCellFormat(DT_SINGLELINE | DT_VCENTER | DT_RIGHT, 0, 2);
    b.SetCellText(QStringLiteral("F"), 0, 0);
    b.SetCellText(QStringLiteral("0"), 0, 1);
    b.SetCellText(QStringLiteral("MM/MIN"), 0, 2);
}

void CPagePrgCheckF::InitCountAndTime()
{
    CWelmarcCoordinateStatic& count = m_countLine;
    count.SetColors(kSilver, kBlack);
    count.SetDisplayFont(&PluginScreenFonts().small);
    count.SetMergeFirstRow(false);
    count.SetGridLayout(1, 4);
    static const char* const kCountTexts[] = {"PARTS COUNT", "0", "DRN F", "0"};
    // Even columns are blue labels and odd ones right-aligned values. The part count goes to
    // column 1, where ShowPartCount writes.
    for (int col = 0; col < 4; ++col) {
        count.SetCellFormat(col % 2 == 0 ? 0 : DT_RIGHT, 0, col);
        if (col % 2 == 0)
            count.SetCellTextColor(kLabelBlue, 0, col);
        count.SetCellText(Latin(kCountTexts[col]), 0, col);
    }

    CWelmarcCoordinateStatic& time = m_timeBlock;
    time.SetColors(kSilver, kBlack);
    time.SetDisplayFont(&PluginScreenFonts().small);
    time.SetMergeFirstRow(false);
    time.SetGridLayout(2, 2);
    static const char* const kTimeLabels[] = {"RUN TIME", "CYCLE TIME"};
    // Row 0 is the run time and row 1 the cycle time; ShowRunTime writes to column 1 of the same
    // rows.
    for (int row = 0; row < 2; ++row) {
        time.SetCellTextColor(kLabelBlue, row, 0);
        time.SetCellFormat(0, row, 0);
        time.SetCellFormat(DT_RIGHT, row, 1);
        time.SetCellText(Latin(kTimeLabels[row]), row, 0);
        time.SetCellText(QStringLiteral("0"), row, 1);
    }
}

// The heading takes row 0. Below it, letters stand in column 0 with values in column 1, and rows 1
// to 3 have a second pair for M codes in columns 2 and 3.
void CPagePrgCheckF::InitModalBlocks()
{
    CWelmarcCoordinateStatic& modal = m_modalValues;
    modal.SetCellInset(false);
    modal.SetColors(kSilver, kBlack);
    modal.SetDisplayFont(&PluginScreenFonts().small);
    modal.SetMergeFirstRow(true);
    modal.SetGridLayout(7, 4);
    for (int row = 0; row < 7; ++row) {
        modal.SetCellTextColor(kLabelBlue, row, 0);
        if (row >= 1 && row <= 3)
            modal.SetCellTextColor(kLabelBlue, row, 2);
        for (int col = 0; col < 4; ++col)
            modal.SetCellFormat(col % 2 == 0 ? 0 : DT_RIGHT, row, col);
    }
    modal.SetCellText(QStringLiteral("MODAL"), 0, 0);
    static const char* const kLetters[] = {"F", "H", "D", "T", "S", "REPEAT"};
    // kLetters starts at row 1, so S, at index 4, is on row 5; ShowToolFeedSpeed writes the speed
    // to (5, 1).
    for (int row = 1; row <= 6; ++row)
        modal.SetCellText(Latin(kLetters[row - 1]), row, 0);
    for (int row = 1; row <= 3; ++row)
        modal.SetCellText(QStringLiteral("M"), row, 2);

    static const char* const kCodes[4][3] = {
        {"G00", "G94", "G80"}, {"G17", "G21", "G98"}, {"G90", "G40", "G50"}, {"G22", "G49", "G67"}};
    CWelmarcCoordinateStatic& codes = m_gCodes;
    codes.SetColors(kSilver, kBlack);
    codes.SetDisplayFont(&PluginScreenFonts().small);
    codes.SetGridLayout(4, 3);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            codes.SetCellText(Latin(kCodes[row][col]), row, col);
}

void CPagePrgCheckF::InitProgramView()
{
    const OstrelSystem* system = ProgramPage() != nullptr ? ProgramPage()->Owner() : nullptr;
    CEditStatic& view = ProgramView();
    if (system != nullptr)
        view.SetFont(&system->FixedFont());
    view.SetColors(kSilver, kBlack);
    // The highlight is a fixed colour here; the base screen takes it from the system.
    view.SetHighlightColors(RGB(10, 205, 205), kBlack);
    view.SetLineMode(true);
}

// All four readouts are always shown.
void CPagePrgCheckF::SetPositionView(int) {}

// The code goes to the middle of the three M rows, with at least two digits: 8 shows as "08".
void CPagePrgCheckF::ShowMCode(int code)
{
    if (m_ready)
        m_modalValues.SetCellText(QString::asprintf("%02d", code), 2, 3);
}

// Offset numbers have no place on this screen.
void CPagePrgCheckF::ShowOffsetNumber(int, int) {}

// The tool number is ignored. The feed needs no stored copy as in the base class, because its
// number and unit are in different cells.
void CPagePrgCheckF::ShowToolFeedSpeed(unsigned char, float feed, int speed, const QString& unit)
{
    if (!m_ready)
        return;
    m_feedLine.SetCellText(QString::asprintf("%0.2lf", static_cast<double>(feed)), 0, 1);
    m_feedLine.SetCellText(unit, 0, 2);
    m_modalValues.SetCellText(QString::asprintf("%d", speed), 5, 1);
}

// No check position is consulted, since every readout has its own block. Distance to go for Z on a
// lathe (readout 4, axis 2) lands in block 3, row 2; on a milling machine it is row 3.
void CPagePrgCheckF::ShowPosition(const wchar_t* text, int axis, int readout)
{
    if (!m_ready)
        return;
    std::size_t block = 0;
    switch (readout) {
    case 1: block = 1; break;
    case 2: block = 2; break;
    case 4: block = 3; break;
    // Readout 0 is the relative block, and an unknown readout ends up there too.
    default: block = 0; break;
    }
    int row = 0;
    switch (axis) {
    case 0: row = 1; break;
    case 1: row = 2; break;
    // A lathe has no Y: its Z shows in the second row.
    case 2: row = Plugin().machineType == 0 ? 2 : 3; break;
    // Only axes 0 to 2 are accepted, so nothing reported here can overwrite the caption or reach
    // row 4.
    default: return;
    }
    m_positions[block].SetCellText(text != nullptr ? QString::fromWCharArray(text) : QString(), row, 1);
}

void CPagePrgCheckF::ShowPartCount(int count)
{
    if (m_ready)
        m_countLine.SetCellText(QString::asprintf("%d", count), 0, 1);
}

// A null text leaves its cell alone, so one time can be updated without the other. The position
// page's ShowRunTime empties the cell instead.
void CPagePrgCheckF::ShowRunTime(const wchar_t* runTime, const wchar_t* cycleTime)
{
    if (!m_ready)
        return;
    if (runTime != nullptr)
        m_timeBlock.SetCellText(QString::fromWCharArray(runTime), 0, 1);
    if (cycleTime != nullptr)
        m_timeBlock.SetCellText(QString::fromWCharArray(cycleTime), 1, 1);
}

// Changes the unit cell only; the feed number beside it stays until the next ShowToolFeedSpeed.
void CPagePrgCheckF::ShowFeedUnit(const QString& unit)
{
    if (m_ready)
        m_feedLine.SetCellText(unit, 0, 2);
}
