// The work coordinate page: its title and three-row grid, paging through
// the entries and measuring from typed axis words.
#include "pages/auto_coordinate_page.h"

#include "metrics/welmarc_metrics.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>
#include <panelframe/window_pos.h>

#include <controllor/con.h>
#include <lomdrak/Lomdrak.h>
#include <platform/drawtext_flags.h>
#include <platform/text_number.h>

#include <string>

namespace {

constexpr int kAxes = 3;

QString CoordText(double value) { return QString::asprintf("%3.3lf", value); }

// The work coordinate table's row of an entry (1 G54 ... 7 the current system).
int TableRow(int entry) { return entry - CWINWelmarcAutoCoordinate::kFirstEntry + 1; }

double WorkCoord(int row, int axis)
{
    unsigned char axisByte = static_cast<unsigned char>(axis);
    return conSysGetWorkcoord(&row, &axisByte);
}

// 0, 1, 2 for a word addressed X, Y, Z; -1 for any other.
int AxisOfWord(const std::wstring& word)
{
    if (word.empty()) return -1;
    switch (word.front()) {
    case L'X': return 0;
    case L'Y': return 1;
    case L'Z': return 2;
    default: return -1;
    }
}

}  // namespace

CWINWelmarcAutoCoordinate::CWINWelmarcAutoCoordinate() : CWelmarcPage(313)
{
    m_title.setParent(this);
    m_grid.setParent(this);
    panelframe::SetControlId(&m_title, kTitleControl);
    panelframe::SetControlId(&m_grid, kGridControl);
}

QString CWINWelmarcAutoCoordinate::EntryTitle(int entry)
{
    if (entry == kCurrentSystem) return QStringLiteral("当前工件坐标系");
    if (entry == kRelativeZero) return QStringLiteral("当前相对值零点");
    return QStringLiteral("自动坐标系G%1").arg(entry);
}

void CWINWelmarcAutoCoordinate::OnInitDialog()
{
    CWelmarcPage::OnInitDialog();
    FillBackground(RGB(0, 0, 0));
    const WelmarcMetrics& metrics = PluginMetrics();
    const int width = metrics.PageWidth();
    const QFont* font = Owner() != nullptr ? &Owner()->LargeFont() : nullptr;

    m_title.setGeometry(0, 0, width, metrics.rowHeight);
    m_title.SetFonts(font, font);
    m_title.SetFontChoice(1);
    m_title.SetColors(RGB(0, 0, 0), RGB(255, 255, 255));
    m_title.SetText(EntryTitle(kFirstEntry));
    m_title.show();

    m_grid.SetWindowPos(0, metrics.rowHeight, width, metrics.pageHeight - metrics.rowHeight,
                        SWP_NOZORDER | SWP_SHOWWINDOW);
    m_grid.SetColors(RGB(0, 0, 0), RGB(255, 255, 0));
    m_grid.SetDisplayFont(font);
    m_grid.SetGridLayout(kAxes, 2);
    for (int row = 0; row < kAxes; ++row)
        for (int column = 0; column < 2; ++column)
            m_grid.SetCellFormat(DT_CENTER | DT_VCENTER | DT_SINGLELINE, row, column);
    static const QString kAxisNames[kAxes] = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    for (int axis = 0; axis < kAxes; ++axis) m_grid.SetCellText(kAxisNames[axis], axis, 0);
    m_entry = kFirstEntry;
    ShowEntry();
}

void CWINWelmarcAutoCoordinate::ShowEntry()
{
    m_title.SetText(EntryTitle(m_entry));
    for (int axis = 0; axis < kAxes; ++axis)
        m_grid.SetCellText(m_entry == kRelativeZero ? CoordText(0.0) : CoordText(WorkCoord(TableRow(m_entry), axis)),
                           axis, 1);
}

void CWINWelmarcAutoCoordinate::PageUp()
{
    // At G54 the page stays as it is.
    if (m_entry <= kFirstEntry) return;
    --m_entry;
    ShowEntry();
}

void CWINWelmarcAutoCoordinate::PageDown()
{
    if (m_entry >= kRelativeZero) return;
    ++m_entry;
    ShowEntry();
}

void CWINWelmarcAutoCoordinate::OnEnterKey(const QString& text)
{
    ApplyInput(text);
}

void CWINWelmarcAutoCoordinate::ApplyInput(const QString& text)
{
    // The relative zero has no row to measure into.
    if (m_entry < kFirstEntry || m_entry > kCurrentSystem) return;
    const std::wstring typed = text.toStdWString();
    const ProgramWordTable* lines = conGetCodeArray(typed.c_str());
    if (lines == nullptr || lines->LineCount() == 0) return;
    // The table is the controller's until its next analysis: the first
    // line's words are copied before anything else reaches the controller.
    const ProgramWordTable::Line words = lines->Lines().front();
    const int row = TableRow(m_entry);
    // In order: a later word for an axis measures it again.
    for (const std::wstring& word : words) {
        const int axis = AxisOfWord(word);
        if (axis < 0) continue;
        const double value = platform::textToDouble(std::wstring_view(word).substr(1));
        // A measure the controller refuses leaves the table's value, which
        // the cell then shows.
        double result = WorkCoord(row, axis);
        conSetWorkCoord(row, static_cast<unsigned char>(axis), value, &result);
        m_grid.SetCellText(CoordText(result), axis, 1);
    }
}
