// The tool table page: the two lists built from the tool offset table, the
// title that names the list shown, and Enter storing into the table.
#include "pages/ofs_page.h"

#include "metrics/welmarc_metrics.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>

#include <controllor/con.h>
#include <platform/text_number.h>

#include <string>

namespace {

// Wear and trial-cut values of tool n live in row n + 200.
constexpr int kWearRows = 200;

// Columns of the offset list: the tool number, then six values.
enum OffsetColumn { kToolNumber = 0, kXOffset, kZOffset, kXWear, kZWear, kTrialDiameter, kTrialLength };
// Columns of the tool list that hold values.
constexpr int kLengthColumn = 2;
constexpr int kRadiusColumn = 3;

double Offset(int row, int column) { return conSysGetOffsetValue(&row, &column); }

void SetOffset(int row, int column, double value) { conSysSetOffsetValue(&row, &column, &value); }

QString OffsetText(double value) { return QString::asprintf("%0.3lf", value); }
QString ToolText(double value) { return QString::asprintf("%9.3lf", value); }

// The table cell (row, column) behind a value column of the offset list, for tool n.
struct TableCell {
    int row;
    int column;
};
TableCell OffsetCellOf(int column, int n)
{
    switch (column) {
    case kXOffset: return {n, 0};
    case kZOffset: return {n, 1};
    case kXWear: return {n + kWearRows, 0};
    case kZWear: return {n + kWearRows, 1};
    case kTrialDiameter: return {n + kWearRows, 2};
    default: return {n + kWearRows, 3};
    }
}

// The list look both lists share; the fonts differ.
void StyleList(CCtrlListCustomized& list, const QFont* font, int rowHeight)
{
    list.SetHeaderColors(RGB(0, 250, 0), RGB(0, 0, 0));
    list.SetColors(RGB(0, 0, 0), RGB(250, 250, 250), RGB(0, 250, 0), RGB(0, 0, 0));
    list.SetFont(font);
    list.SetRowHeight(rowHeight);
}

int Width(int pageWidth, double fraction) { return static_cast<int>(pageWidth * fraction); }

}  // namespace

CWinWelmarcOfs::CWinWelmarcOfs() : CWelmarcPage(320)
{
    m_title.setParent(this);
    m_offsetList.setParent(this);
    m_toolList.setParent(this);
    panelframe::SetControlId(&m_title, kTitleControl);
    panelframe::SetControlId(&m_offsetList, kOffsetListControl);
    panelframe::SetControlId(&m_toolList, kToolListControl);
}

void CWinWelmarcOfs::OnInitDialog()
{
    CWelmarcPage::OnInitDialog();
    FillBackground(RGB(192, 192, 192));
    // The input line's caret blinks from now on; the keys take the flag as
    // the sign that typing reaches the input line on this page.
    if (!m_caretStarted && Owner() != nullptr) {
        Owner()->InputLine().SetCaretBlink(1);
        m_caretStarted = true;
    }
    const WelmarcMetrics& metrics = PluginMetrics();
    const int width = metrics.PageWidth();
    const QFont* small = Owner() != nullptr ? &Owner()->SmallFont() : nullptr;
    const QFont* medium = Owner() != nullptr ? &Owner()->MediumFont() : nullptr;

    m_title.setGeometry(0, 0, width, metrics.rowHeight);
    m_title.SetFonts(small, small);
    m_title.SetFontChoice(1);
    m_title.SetColors(RGB(255, 255, 255), RGB(64, 64, 64));
    m_title.SetText(QStringLiteral("刀具表:"));

    for (CCtrlListCustomized* list : {&m_offsetList, &m_toolList})
        list->setGeometry(0, metrics.rowHeight, width, metrics.pageHeight - metrics.rowHeight);
    StyleList(m_offsetList, small, metrics.rowHeight);
    StyleList(m_toolList, medium, metrics.rowHeight);
    BuildOffsetList(width);
    BuildToolList(width);
    m_offsetList.show();
    m_toolList.hide();
}

void CWinWelmarcOfs::BuildOffsetList(int pageWidth)
{
    static const char* const kHeadings[] = {"刀号", "X偏置", "Z偏置", "X磨损", "Z磨损", "试切直径", "试切长度"};
    static constexpr double kFractions[] = {0.08, 0.16, 0.16, 0.14, 0.14, 0.16, 0.16};
    for (int column = 0; column <= kTrialLength; ++column)
        m_offsetList.InsertColumn(column, QString::fromUtf8(kHeadings[column]), LVCFMT_CENTER,
                                  Width(pageWidth, kFractions[column]));
    // The cursor does not move left into the tool numbers.
    m_offsetList.SetColumnKind(kToolNumber, panelframe::kCellLocked);
    for (int row = 0; row < kOffsetRows; ++row) {
        const int n = row + 1;
        m_offsetList.InsertRow(row, QString::asprintf("%03d", n), row);
        for (int column = kXOffset; column <= kTrialLength; ++column) {
            const TableCell cell = OffsetCellOf(column, n);
            m_offsetList.SetCellText(row, column, OffsetText(Offset(cell.row, cell.column)));
        }
    }
    m_offsetList.SetCurrentCell(0, kXOffset);
}

void CWinWelmarcOfs::BuildToolList(int pageWidth)
{
    static const char* const kHeadings[] = {"刀号", "组号", "长度", "半径", "寿命", "位置"};
    static constexpr double kFractions[] = {0.15, 0.15, 0.22, 0.22, 0.13, 0.13};
    for (int column = 0; column < 6; ++column)
        m_toolList.InsertColumn(column, QString::fromUtf8(kHeadings[column]), LVCFMT_CENTER,
                                Width(pageWidth, kFractions[column]));
    m_toolList.SetColumnKind(0, panelframe::kCellLocked);
    m_toolList.SetColumnKind(1, panelframe::kCellLocked);
    // Tool i is numbered from 0 while its data comes from table row i + 1.
    for (int row = 0; row < kToolRows; ++row) {
        const QString number = QString::asprintf("%04d", row);
        m_toolList.InsertRow(row, number, row);
        m_toolList.SetCellText(row, 1, number);
        m_toolList.SetCellText(row, kLengthColumn, ToolText(Offset(row + 1, 0)));
        m_toolList.SetCellText(row, kRadiusColumn, ToolText(Offset(row + 1, 2)));
        m_toolList.SetCellText(row, 4, QStringLiteral("0"));
        m_toolList.SetCellText(row, 5, number);
    }
    m_toolList.SetCurrentCell(0, kLengthColumn);
}

void CWinWelmarcOfs::SetTableMode(bool offsetMode)
{
    m_offsetMode = offsetMode;
    m_title.SetText(offsetMode ? QStringLiteral("刀库表:") : QStringLiteral("刀具表:"));
}

void CWinWelmarcOfs::ShowCurrentTable()
{
    m_offsetList.setVisible(m_offsetMode);
    m_toolList.setVisible(!m_offsetMode);
    m_title.show();
}

void CWinWelmarcOfs::PageUp()
{
    CurrentList().ScrollPageUp();
}

void CWinWelmarcOfs::PageDown()
{
    CurrentList().ScrollPageDown();
}

void CWinWelmarcOfs::OnEnterKey(const QString& text)
{
    // An empty line stores nothing: Enter alone would otherwise zero the cell.
    if (text.isEmpty()) return;
    if (m_offsetMode)
        StoreOffsetCell(text);
    else
        StoreToolCell(text);
    CurrentList().RedrawNow();
}

void CWinWelmarcOfs::StoreOffsetCell(QString text)
{
    const int row = m_offsetList.GetCurrentRow();
    int column = m_offsetList.GetCurrentColumn();
    const int n = row + 1;
    // An X or Z word is a trial cut, whatever column the cursor is on.
    if (text.startsWith(QLatin1Char('X'))) {
        column = kTrialDiameter;
        text.remove(0, 1);
    } else if (text.startsWith(QLatin1Char('Z'))) {
        column = kTrialLength;
        text.remove(0, 1);
    }
    if (column < kXOffset || column > kTrialLength) return;
    double value = platform::textToDouble(text.toStdWString());
    const TableCell target = OffsetCellOf(column, n);
    if (column == kTrialDiameter || column == kTrialLength) {
        // The trial cut's measure is the controller's; it reports through
        // result, and the offset cell shows what the table holds afterwards.
        const bool diameter = column == kTrialDiameter;
        const int offsetColumn = diameter ? kXOffset : kZOffset;
        const TableCell offset = OffsetCellOf(offsetColumn, n);
        int tool = n;
        int axis = diameter ? 0 : 1;
        double result = Offset(offset.row, offset.column);
        conSetOffsetValue(diameter ? 0 : 2, &tool, &axis, &value, &result);
        m_offsetList.SetCellText(row, offsetColumn, OffsetText(Offset(offset.row, offset.column)));
    }
    SetOffset(target.row, target.column, value);
    m_offsetList.SetCellText(row, column, OffsetText(Offset(target.row, target.column)));
}

void CWinWelmarcOfs::StoreToolCell(const QString& text)
{
    const int row = m_toolList.GetCurrentRow();
    const int column = m_toolList.GetCurrentColumn();
    if (column != kLengthColumn && column != kRadiusColumn) return;
    const int tableColumn = column == kLengthColumn ? 0 : 2;
    SetOffset(row + 1, tableColumn, platform::textToDouble(text.toStdWString()));
    m_toolList.SetCellText(row, column, ToolText(Offset(row + 1, tableColumn)));
}
