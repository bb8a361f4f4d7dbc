/*
 * Shows the controller's tool offset table in a list and writes keyed-in values back to it.
 * OnInitDialog builds columns, then rows, then values; ShowCell reads each value from the
 * controller rather than from a local copy. OnInputKey branches on the machine type: milling
 * writes to the cell under the cursor, turning to the column named by the typed axis letter, and
 * both read the cell again afterwards. List rows count from 0 and table rows from 1; list column 0
 * holds the row number, so table column 0 is list column 1.
 */
#include "pages/offset/vintrel_offset.h"

#include "pages/offset/axis_word.h"
#include "system/panel_texts.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <panelframe/control_id.h>

#include <controllor/con.h>
#include <platform/notifier.h>

#include <QPainter>

namespace {

constexpr int kListControl = 1049;
// Five columns of 56 fill the list's width of 280.
constexpr int kColumnWidth = 56;
constexpr DWORD kListExtraStyle = 0x40000;

// Three decimals, padded on the left to nine characters: 12.5 becomes "   12.500".
QString ValueText(double value) { return QString::asprintf("%9.3lf", value); }

// Takes the table's own numbering, row from 1 and column from 0. The controller call wants
// addresses, so it gets those of the local copies.
double TableValue(int row, int column) { return conSysGetOffsetValue(&row, &column); }

}  // namespace

CVintrelOffset::CVintrelOffset() : CVintrelPositionGridPage(vintrel::kOffsetTemplate), m_list(this)
{
    panelframe::SetControlId(&m_list, kListControl);
}

// A page without an owner window counts as milling.
bool CVintrelOffset::IsMilling() const { return Owner() == nullptr || Owner()->IsMilling(); }

void CVintrelOffset::OnInitDialog()
{
    CVintrelPositionGridPage::OnInitDialog();
    UseBlackBackground();
    // Has to be set before the row loop below, which inserts this many rows.
    m_rowCount = IsMilling() ? kMillingRows : kTurningRows;
    m_list.setGeometry(0, 0, 280, 280);
    m_list.SetExtendedStyle(kListExtraStyle);
    m_list.SetColors(RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 215, 0), RGB(0, 0, 0));
    m_list.SetHeaderColors(RGB(0, 0, 0), RGB(0, 255, 0));
    m_list.SetFont(PanelFont());
    m_list.SetRowHeight(15);
    m_list.Header().update();
    InsertColumns();
    for (int row = 0; row < m_rowCount; ++row)
        m_list.InsertRow(row, QString::asprintf("%03d", row + 1), row);
    // FillValues goes by the list's item count, so it does nothing until the rows are in.
    FillValues();
    m_list.SetColumnKind(0, panelframe::kCellLocked);
    m_list.SetCurrentCell(0, 1);
    m_list.show();
    BuildPositionGrid();
}


void CVintrelOffset::InsertColumns()
{
    static const char* const kMilling[2][5] = {
        {"番号", "(形状)H", "(磨耗)H", "(形状)D", "(磨耗)D"},
        {"NO.", "(GEOM)H", "(WEAR)H", "(GEOM)D", "(WEAR)D"},
    };
    static const char* const kTurning[2][5] = {
        {"番号", "X", "Z", "R", "T"},
        {"NO.", "X", "Z", "R", "T"},
    };
    // Picks the heading row: 0 Chinese, 1 English.
    const int language = vintrel::EnglishTexts() ? 1 : 0;
    for (int column = 0; column < 5; ++column) {
        const char* heading = IsMilling() ? kMilling[language][column] : kTurning[language][column];
        m_list.InsertColumn(column, QString::fromUtf8(heading), LVCFMT_CENTER, kColumnWidth);
    }
}

int CVintrelOffset::TableColumn(int listColumn) const
{
    // Column 0 holds the row number and has no table value behind it. List columns 1 to 4 map to
    // table columns 0 to 3, so "(WEAR)H" in column 2 reads table column 1.
    if (listColumn < 1 || listColumn > 4) return -1;
    // The turning list's T column is no table column: it always shows "0".
    if (!IsMilling() && listColumn == 4) return -1;
    return listColumn - 1;
}

void CVintrelOffset::ShowCell(int listRow, int listColumn)
{
    const int column = TableColumn(listColumn);
    // List row 0 is table row 1. A column without a table counterpart shows "0" and does not ask
    // the controller.
    m_list.SetCellText(listRow, listColumn, column < 0 ? QStringLiteral("0") : ValueText(TableValue(listRow + 1, column)));
}

void CVintrelOffset::FillValues()
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        for (int column = 1; column <= 4; ++column) ShowCell(row, column);
    // One redraw after the loop; ShowCell asks for none itself, so its other callers redraw too.
    m_list.RedrawNow();
}

void CVintrelOffset::OnLengthCompOn()
{
    FillValues();
    m_list.SetCurrentCell(0, 1);
}

void CVintrelOffset::ShowEntry()
{
    if (Owner() == nullptr) return;
    Owner()->SetTitleCell(0, QString::fromUtf8(vintrel::EnglishTexts() ? "OFFSET" : "刀具补正"));
    conSetPosDisplayMode(5);
    Owner()->SoftKeyBar().SetHighlights(1, 0, 0, 0);
    Owner()->InputLine().Clear();
    Owner()->InputLine().show();
}

void CVintrelOffset::SetSoftKeyLabels()
{
    if (Owner() != nullptr)
        Owner()->SetSoftKeyLegends({" OFT ", " MACRO ", " MACRO ", "", ""}, {" 偏置 ", " 宏变量 ", " 宏变量 ", "", ""});
}

QString CVintrelOffset::KeyInText() const
{
    // Stays empty when there is no owner.
    QString typed;
    if (Owner() != nullptr) Owner()->InputLine().GetInput(typed);
    return typed;
}

void CVintrelOffset::OnInputKey()
{
    // InputMilling and InputTurning use Owner() without a check of their own and rely on this one.
    if (Owner() == nullptr) return;
    const QString typed = KeyInText();
    if (IsMilling()) InputMilling(typed);
    else InputTurning(typed);
}

void CVintrelOffset::InputMilling(const QString& typed)
{
    // An IN pressed by mistake on an empty line must not wipe the cell.
    if (typed.isEmpty()) return;
    const int listRow = m_list.GetCurrentRow();
    const int listColumn = m_list.GetCurrentColumn();
    int row = listRow + 1;
    int column = TableColumn(listColumn);
    // Tested before TakeValue, so the key-in line's value is not taken when the cursor is on a
    // column that cannot be written.
    if (column < 0) return;
    double value = Owner()->InputLine().TakeValue();
    conSysSetOffsetValue(&row, &column, &value);
    ShowCell(listRow, listColumn);
    m_list.RedrawNow();
}

void CVintrelOffset::InputTurning(const QString& typed)
{
    // An empty line is no axis word either, so here it brings up the warning, whereas milling
    // ignores it.
    if (!vintrel::IsAxisWord(typed)) {
        // The text lookup can yield null; the box then opens with an empty message.
        const wchar_t* message = conSysLoadLanString2(L"APP_WARNING_FORMAT");
        platform::messageBox(message != nullptr ? message : L"");
        return;
    }
    const vintrel::AxisLetter letter = vintrel::LeadingAxis(typed);
    // The turning list has no Y column, so a Y word is dropped without a message.
    if (letter == vintrel::AxisLetter::Y) return;
    const bool onX = letter == vintrel::AxisLetter::X;
    const int listRow = m_list.GetCurrentRow();
    int number = listRow + 1;
    // The letter, not the cursor column, picks the target: "X12.5" uses axis index 0 and list
    // column 1, "Z-3" uses index 1 and list column 2. The row still comes from the cursor.
    int axisIndex = onX ? 0 : 1;
    double value = Owner()->InputLine().TakeValue();
    double out = 0.0;
    conSetOffsetValue(static_cast<unsigned char>(onX ? 0 : 2), &number, &axisIndex, &value, &out);
    const int listColumn = onX ? 1 : 2;
    // Moves the cursor to the column just written, wherever it stood in the row.
    m_list.SetCurrentCell(listRow, listColumn);
    // Whatever the controller made of it, the cell shows what the table holds.
    ShowCell(listRow, listColumn);
    m_list.RedrawNow();
}

// The cursor keys go to the list as virtual keys, so the list decides how far its cursor moves and
// where it stops.
void CVintrelOffset::OnCursorUp() { m_list.HandleKey(VK_UP); }
void CVintrelOffset::OnCursorDown() { m_list.HandleKey(VK_DOWN); }
void CVintrelOffset::OnCursorLeft() { m_list.HandleKey(VK_LEFT); }
void CVintrelOffset::OnCursorRight() { m_list.HandleKey(VK_RIGHT); }
void CVintrelOffset::OnPageUp() { m_list.ScrollPageUp(); }
void CVintrelOffset::OnPageDown() { m_list.ScrollPageDown(); }
