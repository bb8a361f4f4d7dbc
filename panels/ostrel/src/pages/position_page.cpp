// The position page's tables and running values: layout at initialisation,
// the view shown, and the values the system window feeds in.
#include "pages/position_page.h"

#include "pages/page_background.h"
#include "pages/page_texts.h"
#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"
#include "system/screen_fonts.h"

#include <panelframe/control_id.h>
#include <panelframe/window_pos.h>

#include <platform/drawtext_flags.h>


#include <cstdint>

namespace {

constexpr int kSingleTableId = 434;
constexpr int kAllTableId = 1098;
constexpr int kInfoBlockId = 2423;
constexpr COLORREF kTextColor = RGB(0, 0, 0);

}  // namespace

CPagePos::CPagePos() : OstrelScreenPage(kTemplateId, kPagePos), m_all(this), m_single(this), m_info(this)
{
    panelframe::SetControlId(&m_all, kAllTableId);
    panelframe::SetControlId(&m_single, kSingleTableId);
    panelframe::SetControlId(&m_info, kInfoBlockId);
}

// Only machineType 1 counts as milling on this page; any other value gets the turning letters.
bool CPagePos::IsMilling() const
{
    return Plugin().machineType == 1;
}

// Order matters: the tables are placed and laid out before ApplyLanguage writes captions into
// their cells. ALL starts hidden and the single table visible, matching the initial m_view of
// kAbs.
void CPagePos::OnInitDialog()
{
    const ScreenLayout& layout = PluginLayout();
    const int width = layout.screenWidth;
    const int pageHeight = layout.pageHeight;
    // The fraction is cut off, and the info block takes what is left, so no gap opens between
    // them: a pageHeight of 401 gives 280 for the tables and 401 - 280 = 121 for the block.
    const int tablesHeight = static_cast<int>(pageHeight * 0.7);

    m_all.SetWindowPos(1, 5, width, tablesHeight, SWP_NOZORDER | SWP_HIDEWINDOW);
    m_all.SetColors(ostrel::kPageBackground, kTextColor);
    m_all.SetDisplayFont(&PluginScreenFonts().plain);
    m_all.InitCells(Plugin().machineType);

    LayoutSingleTable(width, tablesHeight);
    LayoutInfoBlock(tablesHeight, width, pageHeight);
    ApplyLanguage();
}

// Column 0 holds the axis letter and column 1 its value. Rows 0 to 2 are the axes, and the row
// number doubles as the axis index that SelectAxis blinks. Without an owner the table gets a null
// font.
void CPagePos::LayoutSingleTable(int width, int height)
{
    m_single.SetDisplayFont(Owner() != nullptr ? Owner()->LargeLcdFont() : nullptr);
    m_single.SetColors(ostrel::kPageBackground, kTextColor);
    m_single.SetWindowPos(1, 0, width - 1, height, SWP_NOZORDER | SWP_SHOWWINDOW);
    m_single.SetLayout(5, {0.3f, 0.7f});
    for (int row = 0; row < 5; ++row) {
        m_single.SetCellFormat(DT_LEFT | DT_TOP, row, 0);
        m_single.SetCellFormat(DT_RIGHT, row, 1);
    }
    SetSingleLabels(false);
    for (int row = 0; row < 3; ++row)
        m_single.SetCellBlink(row, 1, false);
}

// The block reaches from top to the bottom of the page, so its height is pageHeight - top.
void CPagePos::LayoutInfoBlock(int top, int width, int pageHeight)
{
    m_info.SetColors(ostrel::kPageBackground, kTextColor);
    m_info.SetWindowPos(1, top, width - 1, pageHeight - top, SWP_NOZORDER | SWP_SHOWWINDOW);
    m_info.SetLayout(3, {0.23f, 0.27f, 0.25f, 0.25f});
    const QFont* labelFont = Owner() != nullptr ? Owner()->LabelFont() : nullptr;
    const QFont* valueFont = Owner() != nullptr ? Owner()->LcdFont() : nullptr;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Even columns are captions and odd ones right-aligned values; ApplyLanguage and the
            // Show methods rely on this split.
            const bool label = col % 2 == 0;
            m_info.SetCellFont(label ? labelFont : valueFont, row, col);
            m_info.SetCellFormat(label ? DT_SINGLELINE | DT_VCENTER : DT_SINGLELINE | DT_VCENTER | DT_RIGHT, row, col);
        }
    m_info.SetCellWidth(2, 0, 0.12f);
    m_info.SetCellWidth(1, 2, 0.24f);
}

// Without an owner the captions are English. They are fixed when this runs, while UpdateView and
// UpdateSoftKeys ask for the language on each call.
void CPagePos::ApplyLanguage()
{
    const bool chinese = Owner() != nullptr && Owner()->IsChinese();
    m_all.SetCellText(TextIn(chinese, "(RELATIVE)", "(相对坐标)"), 0, 0);
    m_all.SetCellText(TextIn(chinese, "(ABSOLUTE)", "(绝对坐标)"), 0, 1);
    m_all.SetCellText(TextIn(chinese, "(MACHINE)", "(机械坐标)"), 4, 0);
    m_all.SetCellText(TextIn(chinese, "(DISTANCE TO GO)", "(余量移动)"), 4, 1);
    m_info.SetCellText(QStringLiteral("JOG F"), 0, 0);
    m_info.SetCellText(TextIn(chinese, "PART COUNT", "加工产品数"), 0, 2);
    m_info.SetCellText(TextIn(chinese, "RUN TIME", "运行时间"), 1, 0);
    m_info.SetCellText(TextIn(chinese, "CYCLE TIME", "循环时间"), 1, 2);
    m_info.SetCellText(TextIn(chinese, "ACT.F", "实速度"), 2, 0);
    m_info.SetCellText(QStringLiteral("SACT"), 2, 2);
}

// A turning machine shows U and W for relative, X and Z otherwise, and leaves row 1 blank so that
// Z or W stays on row 2, the axis index AxisOf returns for W. A milling machine shows X, Y, Z
// whatever the argument.
void CPagePos::SetSingleLabels(bool turningRelative)
{
    const bool milling = IsMilling();
    m_single.SetCellText(turningRelative && !milling ? QStringLiteral("U") : QStringLiteral("X"), 0, 0);
    m_single.SetCellText(milling ? QStringLiteral("Y") : QString(), 1, 0);
    m_single.SetCellText(turningRelative && !milling ? QStringLiteral("W") : QStringLiteral("Z"), 2, 0);
}

// The readout numbers are not the View numbers: kAbs is 0 but asks for readout 1, and kRel is 1
// but asks for readout 0. Casting m_view instead would swap the two.
int CPagePos::ReadoutMode() const
{
    switch (m_view) {
    case kAbs: return 1;
    case kRel: return 0;
    default: return 5;
    }
}

// Exactly one of the two overlapping tables is made visible, even without an owner; only the title
// needs one.
void CPagePos::UpdateView()
{
    m_single.setVisible(m_view != kAll);
    m_all.setVisible(m_view == kAll);
    if (Owner() == nullptr)
        return;
    // Both arrays are indexed by m_view, so their order must follow the View enum.
    static const char* const kEnglish[] = {"ACTUAL POSITION(ABSOLUTE)", "ACTUAL POSITION(RELATIVE)", "ACTUAL POSITION"};
    static const char* const kChinese[] = {"现在位置(绝对坐标)", "现在位置(相对坐标)", "现在位置"};
    Owner()->SetTitle(TextIn(Owner()->IsChinese(), kEnglish[m_view], kChinese[m_view]));
    Owner()->TitleStrip().repaint();
}

void CPagePos::paintEvent(QPaintEvent*)
{
    ostrel::PaintPageBackground(*this);
}

// A null text empties its cell rather than keeping the previous time.
void CPagePos::ShowRunTime(const wchar_t* runTime, const wchar_t* cycleTime)
{
    m_info.SetCellText(runTime != nullptr ? QString::fromWCharArray(runTime) : QString(), 1, 1);
    m_info.SetCellText(cycleTime != nullptr ? QString::fromWCharArray(cycleTime) : QString(), 1, 3);
}

// One feed fills two cells: 120.5 with the unit "MM/MIN" shows as "120.50MM/MIN" beside ACT.F and
// as "120.50" beside JOG F. The tool number is not shown here.
void CPagePos::ShowFeed(float feed, int spindleSpeed, unsigned char, const QString& unit)
{
    m_info.SetCellText(QString::asprintf("%0.2f", static_cast<double>(feed)) + unit, 2, 1);
    m_info.SetCellText(QString::asprintf("%0.2f", static_cast<double>(feed)), 0, 1);
    m_info.SetCellText(QString::number(spindleSpeed), 2, 3);
}

void CPagePos::ShowPartCount(int count)
{
    // The cast keeps a count above the signed range readable: -1 shows as 4294967295.
    m_info.SetCellText(QString::number(static_cast<std::uint32_t>(count)), 0, 3);
}
