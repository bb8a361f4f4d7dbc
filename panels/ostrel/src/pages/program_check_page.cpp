/*
 * Builds the check screen and turns controller reports into cell texts. OnInitDialog places the
 * four controls, fills in captions and start values, and only then sets m_created, which the
 * operations on the value block test before writing. Every write ends in PublishCells, directly or
 * through SetCell, so a block's "text" property follows its cells. Absolute and relative positions
 * share one column, and the program page's check position decides which of them gets through. The
 * last feed is kept so that a new unit alone can redraw it.
 */
#include "pages/program_check_page.h"

#include "pages/page_controls.h"
#include "pages/program_page.h"
#include "plugin/plugin_state.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"
#include "system/screen_fonts.h"

#include <panelframe/window_pos.h>

#include <platform/drawtext_flags.h>

namespace {

using ostrel::NameControl;

constexpr COLORREF kSilver = ostrel::kScreenSilver;
constexpr COLORREF kBlack = ostrel::kScreenBlack;
// Highlight used only when no system is there to supply its own colour.
constexpr COLORREF kYellow = RGB(255, 255, 0);

// What the block shows, for tools that read widgets by their "text": the
// cells of a row joined by "|", the rows by " / " (merged-away cells left
// out).
void PublishCells(CWelmarcCoordinateStatic& block)
{
    QStringList rows;
    for (const panelframe::GridRow& row : block.Rows()) {
        QStringList cells;
        for (const panelframe::GridCell& cell : row)
            if (cell.rect.right > cell.rect.left)
                cells << cell.text;
        rows << cells.join(QLatin1Char('|'));
    }
    block.setProperty("text", rows.join(QStringLiteral(" / ")));
}

// For a single change. Where several cells change together, the callers write with SetCellText and
// publish once at the end, since publishing rebuilds the text of the whole block.
void SetCell(CWelmarcCoordinateStatic& block, const QString& text, int row, int col)
{
    block.SetCellText(text, row, col);
    PublishCells(block);
}

}  // namespace

CPagePrgCheck::CPagePrgCheck(const CPagePrg* page) : CPagePrgCheck(page, kTemplateId) {}

// Derived arrangements come in here with their own template number, which also becomes the object
// name.
CPagePrgCheck::CPagePrgCheck(const CPagePrg* page, int templateId)
    : CPanelDialog(templateId), m_page(page), m_view(this), m_position(this), m_modal(this), m_values(this)
{
    setObjectName(QString::number(templateId));
    NameControl(m_view, kProgramViewId);
    NameControl(m_position, kPositionBlockId);
    NameControl(m_modal, kModalBlockId);
    NameControl(m_values, kValueBlockId);
    ostrel::PaintSilver(*this);
}

// A missing page or owner means English.
bool CPagePrgCheck::IsChinese() const
{
    const OstrelSystem* system = m_page != nullptr ? m_page->Owner() : nullptr;
    return system != nullptr && system->IsChinese();
}

void CPagePrgCheck::OnInitDialog()
{
    PlaceBlocks();
    InitPositionBlock();
    InitModalBlock();
    InitValueBlock();
    InitProgramView();
    // Set last, so reports arriving during the set-up are dropped. A derived screen that overrides
    // OnInitDialog without calling this one leaves it false and needs its own flag.
    m_created = true;
}

// The page is split 30/40/30 in height, the middle band 70/30 in width. A 1000 by 400 page puts
// the program at 0, the middle blocks at 120 and the values at 280, with the modal block starting
// at x = 700. Each product is truncated on its own.
void CPagePrgCheck::PlaceBlocks()
{
    const ScreenLayout& layout = PluginLayout();
    const int w = layout.screenWidth;
    const int p = layout.pageHeight;
    const int top = static_cast<int>(p * 0.3);
    const int blockHeight = static_cast<int>(p * 0.4);
    const int left = static_cast<int>(w * 0.7);
    m_view.setGeometry(0, 0, w, top);
    m_view.show();
    m_position.SetWindowPos(0, top, left, blockHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    m_modal.SetWindowPos(left, top, static_cast<int>(w * 0.3), blockHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    m_values.SetWindowPos(0, static_cast<int>(p * 0.7), w, static_cast<int>(p * 0.3), SWP_NOZORDER | SWP_SHOWWINDOW);
}

void CPagePrgCheck::InitPositionBlock()
{
    CWelmarcCoordinateStatic& b = m_position;
    b.SetColors(kSilver, kBlack);
    b.SetDisplayFont(&PluginScreenFonts().plain);
    b.SetCellInset(true);
    b.SetLayout(4, {0.15f, 0.35f, 0.15f, 0.35f});
    // In row 0 each caption spans the letter and value columns of its half. That is why the loop
    // below gives columns 1 and 3 a format only from row 1 on.
    b.MergeCells(0, 0, 1);
    b.MergeCells(0, 2, 3);
    for (int row = 0; row < 4; ++row) {
        b.SetCellFormat(DT_CENTER, row, 0);
        b.SetCellFormat(DT_CENTER, row, 2);
        if (row > 0) {
            b.SetCellFormat(DT_RIGHT, row, 1);
            b.SetCellFormat(DT_RIGHT, row, 3);
        }
    }
    b.DrawCellBorder(0, 0, 3, 1);
    b.DrawCellBorder(0, 2, 3, 3);
    const bool chinese = IsChinese();
    b.SetCellText(QString::fromUtf8(chinese ? "(绝对坐标)" : "(ABSOLUTE)"), 0, 0);
    b.SetCellText(QString::fromUtf8(chinese ? "(余量移动)" : "(DISTOGO)"), 0, 2);
    static const char* const kAxes[] = {"X", "Y", "Z"};
    // Axis n sits on row n + 1, below the captions; ShowPosition uses the same offset. Both halves
    // start with X, Y, Z, and SetPositionView later changes letters in the left half only.
    for (int axis = 0; axis < 3; ++axis) {
        for (int col : {0, 2})
            b.SetCellText(QString::fromLatin1(kAxes[axis]), axis + 1, col);
        for (int col : {1, 3})
            b.SetCellText(QStringLiteral("0.000"), axis + 1, col);
    }
    // The published text now starts "(ABSOLUTE)|(DISTOGO) / X|0.000|X|0.000" in English.
    PublishCells(b);
}

// These are start texts. No Show method of this class writes to the block, so changes have to come
// through ModalBlock().
void CPagePrgCheck::InitModalBlock()
{
    static const char* const kCodes[4][3] = {
        {"G00", "G94", "G80"}, {"G17", "G21", "G98"}, {"G90", "G40", "G50"}, {"G22", "G49", "G67"}};
    CWelmarcCoordinateStatic& b = m_modal;
    b.SetColors(kSilver, kBlack);
    b.SetDisplayFont(&PluginScreenFonts().plain);
    b.SetGridLayout(4, 3);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 3; ++col) {
            b.SetCellFormat(DT_LEFT | DT_TOP, row, col);
            b.SetCellText(QString::fromLatin1(kCodes[row][col]), row, col);
        }
    }
    PublishCells(b);
}

void CPagePrgCheck::InitValueBlock()
{
    CWelmarcCoordinateStatic& b = m_values;
    b.SetColors(kSilver, kBlack);
    b.SetDisplayFont(&PluginScreenFonts().plain);
    // Four pairs of a narrow letter column and a value column; the eight fractions add up to 1.
    b.SetLayout(3, {0.05f, 0.4f, 0.05f, 0.2f, 0.05f, 0.1f, 0.05f, 0.1f});
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 8; ++col)
            b.SetCellBackColor(kSilver, row, col);
    struct Letter {
        int row, col;
        const char* text;
    };
    // A letter's value goes in the same row, one column to the right: T at (1, 0) has its number
    // at (1, 1), M at (2, 6) at (2, 7). The Show methods hold these positions as plain numbers, so
    // moving a letter means changing them too.
    static constexpr Letter kLetters[] = {{0, 6, "B"}, {1, 0, "T"}, {1, 4, "H"}, {2, 0, "F"},
                                          {2, 2, "S"}, {2, 4, "D"}, {2, 6, "M"}};
    for (const Letter& letter : kLetters)
        b.SetCellText(QString::fromLatin1(letter.text), letter.row, letter.col);
    PublishCells(b);
}

void CPagePrgCheck::InitProgramView()
{
    const OstrelSystem* system = m_page != nullptr ? m_page->Owner() : nullptr;
    if (system != nullptr)
        m_view.SetFont(&system->FixedFont());
    m_view.SetColors(kSilver, kBlack);
    m_view.SetHighlightColors(system != nullptr ? system->HighlightColor() : kYellow, kBlack);
    // The running block is highlighted as one line.
    m_view.SetLineMode(true);
}

// Changes the caption and, on a turning machine, the letters on rows 1 and 3. The numbers stay as
// they were until ShowPosition delivers the newly chosen readout.
void CPagePrgCheck::SetPositionView(int relative)
{
    const bool chinese = IsChinese();
    // Only type 0 is turning here; any other type keeps X, Y, Z in both views.
    const bool turning = Plugin().machineType == 0;
    if (relative != 0) {
        m_position.SetCellText(QString::fromUtf8(chinese ? "(相对坐标)" : "(RELATIVE)"), 0, 0);
        if (turning) {
            m_position.SetCellText(QStringLiteral("U"), 1, 0);
            m_position.SetCellText(QStringLiteral("W"), 3, 0);
        }
    } else {
        m_position.SetCellText(QString::fromUtf8(chinese ? "(绝对坐标)" : "(ABSOLUTE)"), 0, 0);
        if (turning) {
            m_position.SetCellText(QStringLiteral("X"), 1, 0);
            m_position.SetCellText(QStringLiteral("Z"), 3, 0);
        }
    }
    PublishCells(m_position);
}

// At least two digits: 3 shows as "03", 30 as "30".
void CPagePrgCheck::ShowMCode(int code)
{
    if (m_created)
        SetCell(m_values, QString::asprintf("%02d", code), 2, 7);
}

void CPagePrgCheck::ShowOffsetNumber(int kind, int number)
{
    if (!m_created || (kind != 0 && kind != 1))
        return;
    // H is on row 1 and D on row 2, both with their number in column 5.
    SetCell(m_values, QString::asprintf("%d", number), kind == 0 ? 1 : 2, 5);
}

void CPagePrgCheck::ShowToolFeedSpeed(unsigned char tool, float feed, int speed, const QString& unit)
{
    if (!m_created)
        return;
    m_values.SetCellText(QString::asprintf("%d", tool), 1, 1);
    // Stored before ShowFeed, which reads the feed from this member. The tool cell written above
    // is published by the SetCell calls that follow.
    m_lastFeed = feed;
    ShowFeed(unit);
    SetCell(m_values, QString::asprintf("%d", speed), 2, 3);
}

// Redraws the last reported feed with the new unit; before the first report that is 0.00.
void CPagePrgCheck::ShowFeedUnit(const QString& unit)
{
    if (m_created)
        ShowFeed(unit);
}

void CPagePrgCheck::ShowFeed(const QString& unit)
{
    SetCell(m_values, QString::asprintf("%0.2lf", static_cast<double>(m_lastFeed)) + unit, 2, 1);
}

void CPagePrgCheck::ShowPosition(const wchar_t* text, int axis, int readout)
{
    // Check position 0 drops the relative readout and 1 drops the absolute one, so the shared
    // column never mixes the two. Without a page, 1 is assumed and relative is shown. Distance to
    // go passes in either case.
    const int checkPosition = m_page != nullptr ? m_page->CheckPosition() : 1;
    if ((checkPosition == 0 && readout == 0) || (checkPosition == 1 && readout == 1))
        return;
    int col = 0;
    switch (readout) {
    case 0:
    case 1: col = 1; break;
    case 4: col = 3; break;
    default: return;  // the machine readout has no place here
    }
    // Only the three axis rows: another axis must not overwrite the captions.
    if (axis < 0 || axis > 2)
        return;
    // With check position 1, relative Z (readout 0, axis 2) lands on row 3, column 1. A null text
    // empties the cell.
    SetCell(m_position, text != nullptr ? QString::fromWCharArray(text) : QString(), axis + 1, col);
}

// This arrangement has no cell for the part count or the times; CPagePrgCheckF overrides both
// operations.
void CPagePrgCheck::ShowPartCount(int) {}

void CPagePrgCheck::ShowRunTime(const wchar_t*, const wchar_t*) {}

void CPagePrgCheck::LoadProgram(const ProgramWordTable* table)
{
    // The cursor is reset first, so that a position in the former program is not carried into the
    // new table.
    m_view.ResetCursor();
    m_view.SetProgram(table);
}

void CPagePrgCheck::ShowProgram(const ProgramWordTable* table)
{
    LoadProgram(table);
    m_view.repaint();
}

void CPagePrgCheck::RefreshProgramView()
{
    // A hidden view is skipped, as there is nothing on screen to bring up to date.
    if (m_view.isVisible())
        m_view.repaint();
}
