// The program page: its controls, its views and the position list beside
// the program text.
#include "pages/prg/vintrel_prg.h"

#include "system/panel_texts.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"
#include "tables/display_tables.h"

#include <panelframe/report_list.h>
#include <panelframe/window_pos.h>

#include <controllor/con.h>
#include <platform/qt/fonts.h>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kScreenText = RGB(250, 250, 250);
constexpr int kDirectoryColumns = 6;

}  // namespace

// m_pageFont is declared ahead of the controls in the class, so it is built before them and
// destroyed after them; the pointer InitDirectory hands to the directory list therefore stays
// valid.
CVintrelPrg::CVintrelPrg()
    : CVintrelPage(vintrel::kPrgTemplate),
      m_pageFont(platform::qt::makeFont(L"Arial", 14, 400)),
      m_programView(this),
      m_header(this),
      m_directory(this),
      m_mdiGrid(this),
      m_positionList(this)
{
    m_programView.setObjectName(QStringLiteral("Edit_Static"));
    m_header.setObjectName(QStringLiteral("Head_Static"));
    m_mdiGrid.setObjectName(QStringLiteral("Mdi_Static"));
    m_positionList.setObjectName(QStringLiteral("pos"));
    UseBlackBackground();
}

CVintrelPrg::~CVintrelPrg()
{
    // The directory goes with the page: the list is saved for the next run.
    if (Handle() != nullptr) conSysWritePrgNameFile();
}

// Without an owner the controls get a null font, and the rest is still set up. The directory,
// header, MDI grid and position list end up hidden; ShowViewControls later shows those that belong
// to m_view.
void CVintrelPrg::OnInitDialog()
{
    const CVintrelSYS* owner = Owner();
    m_programView.setGeometry(0, 0, 280, 280);
    m_programView.SetFont(owner != nullptr ? owner->PanelFont() : nullptr);
    m_programView.SetColors(kBlack, kScreenText);
    m_programView.SetHighlightColors(kWhite, kBlack);
    InitDirectory();
    InitHeader();
    InitMdiGrid();
    InitPositionList();
}

void CVintrelPrg::InitDirectory()
{
    m_directory.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_directory.setGeometry(1, 65, 400, 220);
    m_directory.hide();
    m_directory.SetFont(&m_pageFont);
    m_directory.SetColors(kBlack, kWhite, kBlack, kWhite);
    m_directory.SetRowHeight(15);
    for (int column = 0; column < kDirectoryColumns; ++column)
        m_directory.InsertColumn(column, QString(), LVCFMT_LEFT, 68);
    FillDirectory();
}

void CVintrelPrg::InitHeader()
{
    const CVintrelSYS* owner = Owner();
    m_header.SetDisplayFont(owner != nullptr ? owner->PanelFont() : nullptr);
    m_header.setGeometry(0, 0, 400, 60);
    m_header.hide();
    m_header.SetColors(kBlack, RGB(250, 250, 250));
    m_header.BuildCells();
    UpdateProgramCounts();
}

void CVintrelPrg::InitMdiGrid()
{
    const CVintrelSYS* owner = Owner();
    m_mdiGrid.SetWindowPos(0, 0, 400, 280, SWP_NOZORDER | SWP_HIDEWINDOW);
    m_mdiGrid.SetColors(kBlack, kScreenText);
    m_mdiGrid.SetDisplayFont(owner != nullptr ? owner->PanelFont() : nullptr);
    // The layout comes before the merges and texts, which address its cells. Each merge joins
    // three columns of row 0: group 1 takes columns 3 to 5, and group 3 ends at column 11.
    m_mdiGrid.SetGridLayout(vintrel::kMdiRows, vintrel::kMdiColumns);
    // The four group titles span their groups.
    for (int group = 0; group < 4; ++group) m_mdiGrid.MergeCells(0, group * 3, group * 3 + 2);
    m_mdiGrid.hide();
    // BuildMdiProgram ends with the same reset, so the grid starts out as it looks after a program
    // line was taken from it.
    ResetMdiGrid();
}

// Rows run in blocks of four: a green title row (0, 4, 8 and so on) with columns 0 and 1 merged,
// then three axis rows, caption left and value right. The Show methods for the axes rely on this
// spacing.
void CVintrelPrg::InitPositionList()
{
    const CVintrelSYS* owner = Owner();
    m_positionList.SetWindowPos(280, 0, 120, 280, SWP_NOZORDER | SWP_HIDEWINDOW);
    m_positionList.SetColors(kBlack, kScreenText);
    m_positionList.SetDisplayFont(owner != nullptr ? owner->PanelFont() : nullptr);
    m_positionList.SetGridLayout(vintrel::kCaptionRows, vintrel::kCaptionColumns);
    const vintrel::CaptionTable& texts = vintrel::CoordinateCaptions(vintrel::EnglishTexts());
    for (int row = 0; row < vintrel::kCaptionRows; ++row) {
        const bool title = row % 4 == 0;
        if (title) m_positionList.MergeCells(row, 0, 1);
        for (int col = 0; col < vintrel::kCaptionColumns; ++col) {
            m_positionList.SetCellFormat(col == 0 ? DT_LEFT : DT_RIGHT, row, col);
            m_positionList.SetCellTextColor(title ? kGreen : kWhite, row, col);
            // The texts lie row after row in one flat table. A string_view need not end in a null
            // character, so its size goes along with the pointer.
            const std::string_view text = texts[static_cast<std::size_t>(row * vintrel::kCaptionColumns + col)];
            m_positionList.SetCellText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), row, col);
        }
    }
    m_positionList.hide();
}

// Gives an empty string when there is no owner, which callers see as nothing typed.
QString CVintrelPrg::KeyIn() const
{
    QString text;
    if (CVintrelSYS* owner = Owner()) owner->InputLine().GetInput(text);
    return text;
}

void CVintrelPrg::ClearKeyIn()
{
    if (CVintrelSYS* owner = Owner()) owner->InputLine().Clear();
}

void CVintrelPrg::SetTitle(int column, const QString& text)
{
    if (CVintrelSYS* owner = Owner()) owner->SetTitleCell(column, text);
}

void CVintrelPrg::SetHighlights(unsigned char mdi, unsigned char program, unsigned char directory)
{
    if (CVintrelSYS* owner = Owner()) owner->SoftKeyBar().SetHighlights(mdi, program, directory, 0);
}

void CVintrelPrg::SetSoftKeyLabels()
{
    if (CVintrelSYS* owner = Owner())
        owner->SetSoftKeyLegends({" MDI ", " PRGM ", " DIR ", " UDISK ", " NET "},
                                 {" MDI模 ", " 程序 ", " 目录 ", " U盘 ", " 网络 "});
}

// Clears the key-in line as well. OpenProgram calls ShowViewControls directly instead, because it
// may have to leave the typed text standing.
void CVintrelPrg::ShowView()
{
    ShowViewControls();
    ClearKeyIn();
    if (CVintrelSYS* owner = Owner()) owner->InputLine().show();
    SetSoftKeyLabels();
}

// Works from m_view alone, so callers set that first. A value outside the four views leaves
// controls and highlights as they were.
void CVintrelPrg::ShowViewControls()
{
    switch (m_view) {
    case kProgramText:
    case kOpenedProgram:
        m_programView.show();
        m_positionList.show();
        m_header.hide();
        m_directory.hide();
        m_mdiGrid.hide();
        SetHighlights(0, 1, 0);
        break;
    case kDirectory:
        m_header.show();
        m_directory.show();
        m_programView.hide();
        m_mdiGrid.hide();
        m_positionList.hide();
        SetHighlights(0, 0, 1);
        break;
    case kMdi:
        m_mdiGrid.show();
        m_programView.hide();
        m_directory.hide();
        m_header.hide();
        m_positionList.hide();
        SetHighlights(1, 0, 0);
        break;
    default: break;
    }
}

// Title cell 0 changes only for kProgramText; in the other views, kOpenedProgram included, it
// keeps its last text.
void CVintrelPrg::UpdateTitle()
{
    if (m_view != kProgramText) return;
    SetTitle(0, vintrel::EnglishTexts() ? QStringLiteral("[PROGRAM]") : QStringLiteral("[程式]"));
}

void CVintrelPrg::ShowMdiView()
{
    m_view = kMdi;
    SetHighlights(1, 0, 0);
    ShowView();
    UpdateTitle();
}

void CVintrelPrg::ShowProgramView()
{
    m_view = kProgramText;
    conSetPosDisplayMode(5);
    SetHighlights(0, 1, 0);
    ShowView();
    UpdateTitle();
}

void CVintrelPrg::ShowDirectoryView()
{
    m_view = kDirectory;
    SetHighlights(0, 0, 1);
    ShowView();
    UpdateTitle();
}

void CVintrelPrg::OnMenuKey()
{
    SetSoftKeyLabels();
    ShowView();
}

// The cursor is reset before the new table is set, so that no position from the old program is
// carried into it.
void CVintrelPrg::ReloadBufferZero()
{
    int buffer = 0;
    m_programView.ResetCursor();
    m_programView.SetProgram(conSysGetCode(&buffer));
    m_programView.update();
}

// conSysModeCmp answers nonzero for the mode the controller is in. ShowView runs first, so the
// typed text is gone in any mode and the visibility tested below already matches m_view. The view
// itself never changes here.
void CVintrelPrg::OnModeChanged()
{
    ShowView();
    SetSoftKeyLabels();
    UpdateTitle();
    if (conSysModeCmp(0) != 0 || conSysModeCmp(2) != 0) {
        // Modes 0 and 2 reload the buffer only while the program view is the one shown; the MDI
        // branch reloads it whatever the view.
        if (!ProgramViewShown()) return;
        if (conSysModeCmp(0) != 0) m_programView.SetLineMode(false);
        ReloadBufferZero();
        SetTitle(1, m_programName);
    } else if (conSysModeCmp(1) != 0) {
        // Has to follow UpdateTitle, which may just have written the plain program title into the
        // same cell.
        SetTitle(0, vintrel::EnglishTexts() ? QStringLiteral("PROGRAM(MDI)") : QStringLiteral("程式(MDI)"));
        if (CVintrelSYS* owner = Owner()) owner->update();
        m_programView.SetLineMode(false);
        ReloadBufferZero();
        SetTitle(1, m_programName);
    }
}

void CVintrelPrg::SetPositionText(int row, const QString& text)
{
    m_positionList.SetCellText(text, row, 1);
}

// Axis 0 to 2 lands in rows 1 to 3, below the title in row 0. Axis 3 would overwrite the next
// title in row 4, hence the range check here and in the three methods below.
void CVintrelPrg::ShowRelative(int axis, const QString& text)
{
    if (axis < 0 || axis > 2) return;
    SetPositionText(axis + 1, text);
}

// Second block, title in row 4: axis 1 goes to row 6.
void CVintrelPrg::ShowAbsolute(int axis, const QString& text)
{
    if (axis < 0 || axis > 2) return;
    SetPositionText(axis + 5, text);
}

// Third block, title in row 8: axis 0 goes to row 9.
void CVintrelPrg::ShowMachine(int axis, const QString& text)
{
    if (axis < 0 || axis > 2) return;
    SetPositionText(axis + 9, text);
}

// Fourth block, title in row 12: axis 2 goes to row 15.
void CVintrelPrg::ShowDistanceToGo(int axis, const QString& text)
{
    if (axis < 0 || axis > 2) return;
    SetPositionText(axis + 13, text);
}
