/*
 * Shows the parameter file's values in a CListStatic, with two captions above and a line of bit
 * names below. OnInitDialog loads the file into m_block, builds the grid, then lets FillList turn
 * the block into texts. Cursor keys go straight to the list, and ShowSelection puts the number
 * under the cursor into the owner's key-in line. The page itself writes no parameter back.
 */
#include "pages/par/vintrel_par.h"

#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <panelframe/control_id.h>

#include <controllor/con.h>
#include <platform/drawtext_flags.h>
#include <platform/paths.h>

#include <filesystem>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(250, 250, 250);

// Column 1 in rows 3-9 and column 3 in rows 0-4 hold bit parameters.
bool IsBitCell(int row, int column) { return column == 1 ? row >= 3 : row <= 4; }

}  // namespace

CVintrelPar::CVintrelPar()
    : CVintrelPage(vintrel::kParTemplate), m_numberCaption(this), m_dataCaption(this), m_bitNames(this), m_list(this)
{
    panelframe::SetControlId(&m_numberCaption, 1081);
    panelframe::SetControlId(&m_dataCaption, 1082);
    panelframe::SetControlId(&m_bitNames, 1048);
    panelframe::SetControlId(&m_list, 1083);
}

void CVintrelPar::LoadParFile()
{
    const wchar_t* progPath = conSysGetProgPath();
    // A null or empty path from the controller falls back to the platform's program folder.
    const std::filesystem::path folder =
        progPath != nullptr && *progPath != L'\0' ? std::filesystem::path(progPath) : platform::programFolder();
    m_block = vintrel::ParameterBlock::Load(vintrel::ParameterFilePath(folder));
}

// Bit parameters are padded to eight decimal digits, not converted to binary: 5 reads "00000005"
// and 101 reads "00000101".
QString CVintrelPar::ParameterText(std::int32_t value, bool bits)
{
    if (!bits) return QString::number(value);
    // printf's zero padding keeps a sign in front: -5 reads "-0000005".
    return QString::asprintf("%08d", static_cast<int>(value));
}

void CVintrelPar::OnInitDialog()
{
    CVintrelPage::OnInitDialog();
    UseBlackBackground();
    // Has to run before FillList, which would otherwise show the block's initial zeros.
    LoadParFile();
    const QFont* font = PanelFont();
    struct Caption {
        // A reference, so the loop below sets up the page's own caption controls.
        CVintrelBaseStatic& control;
        int x;
        const char* text;
    };
    for (const Caption& caption : {Caption{m_numberCaption, 22, "序号"}, Caption{m_dataCaption, 76, "数据"}}) {
        caption.control.setGeometry(caption.x, 0, 30, 15);
        caption.control.SetColors(kBlack, kWhite);
        caption.control.SetFont(font);
        caption.control.SetText(QString::fromUtf8(caption.text));
        caption.control.show();
    }
    m_list.setGeometry(0, 15, 400, 125);
    m_list.SetDisplayFont(font);
    m_list.SetRowHeight(12);
    // Needs the geometry and row height set above, and has to precede the selection and the texts,
    // which it would wipe. At 400 x 125 the cells are 100 wide and all ten rows fit, so the cursor
    // does not turn a page here.
    m_list.BuildCells();
    // SetCursor leaves the selection alone, so mark and cursor are set separately and have to name
    // the same cell. Row 3, column 0 is number 004.
    m_list.SetCellSelected(3, 0, true);
    m_list.SetCursor(3, 0);
    m_list.SetColors(kBlack, kWhite);
    FillList();
    m_list.show();
    m_bitNames.setGeometry(5, 140, 210, 15);
    m_bitNames.SetColors(kBlack, kWhite);
    m_bitNames.SetFont(font);
    m_bitNames.SetTextFormat(DT_CENTER);
    m_bitNames.SetText(QStringLiteral("OTFP RDRN DECI IOF RS43 DCS  SCW"));
    m_bitNames.show();
}

void CVintrelPar::FillList()
{
    for (int row = 0; row < CListStatic::kRows; ++row) {
        // Row 0 gets 001 and 011, row 9 gets 010 and 020.
        m_list.SetCellText(row, 0, QString::asprintf("%03d", row + 1));
        m_list.SetCellText(row, 2, QString::asprintf("%03d", row + 11));
        for (const int column : {1, 3}) {
            m_list.SetCellValue(row, column, true);
            // The grid column doubles as the block column, so the integers in block columns 0 and
            // 2 are not shown. Number 004 in row 3 takes block row 3, column 1, and is shown as a
            // bit parameter.
            m_list.SetCellText(row, column, ParameterText(m_block.Value(row, column), IsBitCell(row, column)));
        }
    }
}

void CVintrelPar::ShowSelection()
{
    if (Owner() == nullptr) return;
    // With the cursor where OnInitDialog puts it, the line reads "序号004=".
    Owner()->InputLine().SetText(QString::fromUtf8("序号") + m_list.GetCurrentText() + QLatin1Char('='));
    // The same legends in both languages.
    static constexpr std::array<const char*, 5> kLegends = {" 偏置 ", " 螺补X ", " 螺补Y ", " 螺补Z", " 求助"};
    Owner()->SetSoftKeyLegends(kLegends, kLegends);
    Owner()->SoftKeyBar().SetHighlights(1, 0, 0, 0);
    Owner()->SetTitleCell(0, QString::fromUtf8("参数"));
    Owner()->InputLine().show();
}

void CVintrelPar::SetSoftKeyLabels()
{
    if (Owner() != nullptr) Owner()->SetSoftKeyLegends({" PAR ", " GRA ", "", "", ""}, {" 参数 ", " 图形 ", "", "", ""});
}

// The list stops at its own edges and repaints itself, so these handlers need no checks.
void CVintrelPar::OnCursorUp() { m_list.MoveUp(); }
void CVintrelPar::OnCursorDown() { m_list.MoveDown(); }
void CVintrelPar::OnCursorLeft() { m_list.MoveLeft(); }
void CVintrelPar::OnCursorRight() { m_list.MoveRight(); }
