/*
 * Lists the controller's work coordinate offsets and stores what is typed for them. On IN,
 * OnInputKey first settles the target cell, StoreWorkCoord then passes the number to the
 * controller, and ShowTargetValue writes the offset that came back into the list. m_targetRow and
 * m_targetColumn carry the choice between these steps, so they have to be set before a store. The
 * list exists only from OnInitDialog on, which is why the handlers test it. The turning form runs
 * the same code and differs in its list class and in the answer of IsMillingTable.
 */
#include "pages/set/vintrel_set.h"

#include "pages/offset/axis_word.h"
#include "pages/set/work_table.h"
#include "system/panel_texts.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <panelframe/control_id.h>
#include <panelframe/input_ctrl.h>

#include <controllor/con.h>
#include <platform/notifier.h>

namespace {

constexpr int kListControl = 1049;
constexpr int kTableWidth = 280;

// Three decimals: -12.5 becomes "-12.500". The width of 3 never pads, since even "0.000" is
// longer.
QString CoordText(double value) { return QString::asprintf("%3.3lf", value); }

}  // namespace

CVintrelSet::CVintrelSet() : CVintrelPositionGridPage(vintrel::kSetTemplate) {}

CVintrelSet::~CVintrelSet() = default;

std::unique_ptr<CCustomListCtrl> CVintrelSet::CreateList() { return std::make_unique<CCustomListCtrl>(this); }

std::unique_ptr<CCustomListCtrl> CVintrelSetT::CreateList() { return std::make_unique<CCustomListCtrlT>(this); }

void CVintrelSet::OnInitDialog()
{
    CVintrelPositionGridPage::OnInitDialog();
    UseBlackBackground();
    // Created here and not in the constructor, where a virtual call would not reach the override
    // in CVintrelSetT.
    m_list = CreateList();
    panelframe::SetControlId(m_list.get(), kListControl);
    m_list->setGeometry(0, 0, kTableWidth, 280);
    m_list->EnableFlatScrollBars();
    m_list->SetColors(RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 215, 0), RGB(0, 0, 0), RGB(0, 255, 0));
    m_list->SetListFont(PanelFont());
    InsertColumns();
    // Creates the rows, so it follows the columns and precedes the selection. Later refreshes pass
    // false, or the rows would be inserted again.
    FillList(true);
    m_list->SetCurrentColumn(2);
    m_list->SetCurrentRow(0);
    m_list->SelectAndFocus(0);
    m_list->show();
    m_targetRow = m_list->GetCurrentRow();
    m_targetColumn = m_list->GetCurrentColumn();
    BuildPositionGrid();
}

void CVintrelSet::InsertColumns()
{
    const bool english = vintrel::EnglishTexts();
    const QString number = QString::fromUtf8(english ? "NO." : "番号");
    const QString data = QString::fromUtf8(english ? "DATA" : "数据");
    const QString headings[vintrel::kWorkTableColumns] = {number, {}, data, {}, number, {}, data};
    // Shares of kTableWidth, cut to whole pixels: the spacer, column 3, gets 0.02 of 280, which is
    // 5 pixels.
    static constexpr float kFractions[vintrel::kWorkTableColumns] = {0.15f, 0.10f, 0.25f, 0.02f, 0.15f, 0.12f, 0.25f};
    // The spacer column is narrower than a header section is by default.
    m_list->horizontalHeader()->setMinimumSectionSize(0);
    for (int column = 0; column < vintrel::kWorkTableColumns; ++column)
        m_list->InsertColumn(column, headings[column], LVCFMT_LEFT,
                             static_cast<int>(kFractions[column] * static_cast<float>(kTableWidth)));
}

void CVintrelSet::FillList(bool insertRows)
{
    if (!m_list) return;
    const bool milling = IsMillingTable();
    const int rows = vintrel::WorkTableRows(milling);
    for (int row = 0; row < rows; ++row) {
        if (insertRows) m_list->InsertItem(row, vintrel::WorkTableLabel(milling, row, 0));
        for (int column = 0; column < vintrel::kWorkTableColumns; ++column) {
            QString text = vintrel::WorkTableLabel(milling, row, column);
            // A cell that stands for a system and axis shows the controller's offset; the others
            // keep their fixed label.
            if (const auto cell = vintrel::WorkCellOf(milling, row, column)) {
                // Local copies, because conSysGetWorkcoord takes both by pointer.
                int system = cell->system;
                unsigned char axis = cell->axis;
                text = CoordText(conSysGetWorkcoord(&system, &axis));
            }
            m_list->SetItemText(row, column, text);
        }
    }
    m_list->RedrawNow();
}

void CVintrelSet::ShowSubView()
{
    // 0 and 3 both stand for the work coordinate list; any other value changes nothing on screen.
    if (m_subView != 0 && m_subView != 3) return;
    if (m_list) m_list->show();
    PositionGrid().show();
    if (Owner() == nullptr) return;
    Owner()->SoftKeyBar().SetHighlights(0, 0, 1, 0);
    Owner()->SetTitleCell(0, QString::fromUtf8(vintrel::EnglishTexts() ? "WORK." : "坐标系"));
}

void CVintrelSet::SetSoftKeyLabels()
{
    if (Owner() != nullptr)
        Owner()->SetSoftKeyLegends({" SET1 ", " SET2 ", " WORK. ", "", ""}, {" 设置1 ", " 设置2 ", " 坐标系 ", "", ""});
}

// Characters outside these sets are dropped silently, lower case letters among them, so the caller
// has to convert to upper case first.
void CVintrelSet::FilterChar(unsigned int character)
{
    const bool letter = character >= 'A' && character <= 'Z';
    const bool digit = character >= '0' && character <= '9';
    const bool sign = character == '#' || character == '-' || character == '.' || character == '/';
    if ((letter || digit || sign) && Owner() != nullptr)
        Owner()->InputLine().AddChar(QChar(static_cast<char16_t>(character)));
}

QString CVintrelSet::KeyInText() const
{
    QString typed;
    if (Owner() != nullptr) Owner()->InputLine().GetInput(typed);
    return typed;
}

// The flags are inverted: "X5" gives notX 0, notY 1 and notZ 1. They are written whatever the
// result, so a caller should act on them only after true.
bool CVintrelSet::ParseAxisInput(const QString& text, int* notX, int* notY, int* notZ)
{
    const vintrel::AxisLetter axis = vintrel::LeadingAxis(text);
    *notX = axis == vintrel::AxisLetter::X ? 0 : 1;
    *notY = axis == vintrel::AxisLetter::Y ? 0 : 1;
    *notZ = axis == vintrel::AxisLetter::Z ? 0 : 1;
    return vintrel::IsAxisWord(text);
}

// Reads the key-in line afresh, so it must be called before the line is cleared.
double CVintrelSet::ReadInputValue() const { return panelframe::KeyInValue(KeyInText()); }

// If several flags are 0, X wins over Y and Y over Z. Only the target moves here; the list's
// cursor stays, as it tells AxisRowOf which group is meant.
void CVintrelSet::SelectAxisRow(int notX, int notY, int notZ)
{
    if (!m_list) return;
    const vintrel::AxisLetter axis = notX == 0   ? vintrel::AxisLetter::X
                                     : notY == 0 ? vintrel::AxisLetter::Y
                                     : notZ == 0 ? vintrel::AxisLetter::Z
                                                 : vintrel::AxisLetter::None;
    m_targetRow = vintrel::AxisRowOf(IsMillingTable(), m_list->GetCurrentRow(), axis);
    m_targetColumn = m_list->GetCurrentColumn();
}

void CVintrelSet::StoreWorkCoord(double value, double* out, bool setDirectly, unsigned char flag)
{
    const auto cell = vintrel::WorkCellOf(IsMillingTable(), m_targetRow, m_targetColumn);
    if (!cell) return;
    // A store the controller refuses (no axis to measure) leaves out at the
    // offset the table keeps, which the cell then goes on showing.
    int system = cell->system;
    unsigned char axis = cell->axis;
    *out = conSysGetWorkcoord(&system, &axis);
    // flag matters only for a direct store; measuring ignores it.
    if (setDirectly) conInputWorkCoord(cell->system, cell->axis, value, out, flag);
    else conSetWorkCoord(cell->system, cell->axis, value, out);
}

// Shows what the controller holds, not what was typed. There is no null test here: OnInputKey has
// already made it.
void CVintrelSet::ShowTargetValue(double out)
{
    m_list->SetItemText(m_targetRow, m_targetColumn, CoordText(out));
    m_list->RedrawNow();
}

// The axis word is tried first, since "X5" would fail the plain number test further down. That
// path moves the target to the axis's row and takes the cursor along after the store; a plain
// number goes to the cell under the cursor.
void CVintrelSet::OnInputKey()
{
    if (!m_list || Owner() == nullptr) return;
    const QString typed = KeyInText();
    int notX = 1, notY = 1, notZ = 1;
    double out = 0.0;
    if (ParseAxisInput(typed, &notX, &notY, &notZ)) {
        SelectAxisRow(notX, notY, notZ);
        StoreWorkCoord(ReadInputValue(), &out, false, 0);
        m_list->SetCurrentRow(m_targetRow);
        ShowTargetValue(out);
        m_list->SelectAndFocus(m_targetRow);
        Owner()->InputLine().Clear();
        return;
    }
    // IN on an empty line stores nothing; a text that is no number is
    // refused rather than stored as 0.
    if (typed.isEmpty()) return;
    if (!vintrel::IsPlainNumber(typed)) {
        // The text may come back null; the box then opens empty.
        const wchar_t* message = conSysLoadLanString2(L"APP_WARNING_FORMAT");
        platform::messageBox(message != nullptr ? message : L"");
        return;
    }
    m_targetRow = m_list->GetCurrentRow();
    m_targetColumn = m_list->GetCurrentColumn();
    StoreWorkCoord(ReadInputValue(), &out, true, 1);
    ShowTargetValue(out);
}

// This and the other cursor and page keys move only the list's cursor. The target cell catches up
// at the next IN.
void CVintrelSet::OnCursorUp()
{
    if (m_list) m_list->KeyUp();
}

void CVintrelSet::OnCursorDown()
{
    if (m_list) m_list->KeyDown();
}

void CVintrelSet::OnCursorLeft()
{
    if (m_list) m_list->KeyLeft();
}

void CVintrelSet::OnCursorRight()
{
    if (m_list) m_list->KeyRight();
}

void CVintrelSet::OnPageUp()
{
    if (m_list) m_list->PageUp();
}

void CVintrelSet::OnPageDown()
{
    if (m_list) m_list->PageDown();
}
