// The right-hand status panel: its fifteen lines as the panel starts, the
// value cells the system window writes, and the work zero read from typed
// input.
#include "pages/pos_right_page.h"

#include "metrics/welmarc_metrics.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>

#include <platform/drawtext_flags.h>
#include <platform/text_number.h>

#include <QApplication>
#include <QPalette>

namespace {

constexpr COLORREF kCellBackground = RGB(250, 250, 250);
constexpr COLORREF kValueText = RGB(0, 0, 255);
constexpr COLORREF kHeadingText = RGB(0, 0, 0);
constexpr int kWalkedCharacters = 99;

// Indexed like m_cells: 0-1 program and block, 2-5 command X, Y, Z and F, 6-8 work zero X, Y, Z,
// 9-11 M, T and CT, 12-14 the overrides. OnInitDialog places the cells by these indices, so a
// reordering has to be made in both.
const char* const kStartTexts[CWinWelmarcPosRight::kCellCount] = {
    "%-1", "N0000", "0.000", "0.000", "0.000", "0.000", "0.000", "0.000",
    "0.000", "M1", "T0", "CT0", "%100", "%100", "%100"};
const char* const kHeadings[] = {"运行程序索引", "机床指令位置", "工件坐标零点", "主轴修调", "进给修调", "快速修调"};
// Entries 0-3 label the command lines and 4-6 the work zero lines, which is why the Y labels are 1
// and 5.
const char* const kAxisLabels[] = {"X", "Y", "Z", "F", "X", "Y", "Z"};

// Value cells and labels of the Y lines, hidden on a turning machine.
constexpr int kYCommandCell = 3;
constexpr int kYWorkZeroCell = 7;
constexpr int kYCommandLabel = 1;
constexpr int kYWorkZeroLabel = 5;

// The axis an address letter names: 0 X, 1 Y, 2 Z, -1 none.
int AxisOf(QChar letter)
{
    // Only capitals match; a lower-case x, a digit or a sign gives -1 and so neither starts nor
    // ends an axis word.
    return letter == u'X' ? 0 : letter == u'Y' ? 1 : letter == u'Z' ? 2 : -1;
}

}  // namespace

CWinWelmarcPosRight::CWinWelmarcPosRight() : CWelmarcPage(315)
{
    // The statics in template order: headings, axis labels, value cells.
    const auto adopt = [this](QWidget& control, int id) {
        control.setParent(this);
        panelframe::SetControlId(&control, id);
    };
    // Ids are the first id of the group plus the array index, and Control reverses this by
    // subtraction. The order of the arrays therefore fixes which id each static answers to.
    for (std::size_t i = 0; i < m_headings.size(); ++i) adopt(m_headings[i], kFirstHeading + static_cast<int>(i));
    for (std::size_t i = 0; i < m_axisLabels.size(); ++i)
        adopt(m_axisLabels[i], kFirstAxisLabel + static_cast<int>(i));
    for (std::size_t i = 0; i < m_cells.size(); ++i) adopt(m_cells[i], kFirstCell + static_cast<int>(i));
}

void CWinWelmarcPosRight::OnInitDialog()
{
    CWelmarcPage::OnInitDialog();
    const WelmarcMetrics& metrics = PluginMetrics();
    // The panel gets the screen width that the page leaves over.
    const int panelWidth = metrics.screenWidth - metrics.PageWidth();
    const int r = metrics.rowHeight;
    const auto part = [panelWidth](double fraction) { return static_cast<int>(panelWidth * fraction); };
    // Each width is truncated on its own, so a row can end short of the panel edge: at 202 pixels
    // d is 50 and q is 151, which leaves one pixel uncovered.
    const int d = part(0.25), q = part(0.75), l = part(0.62), s = part(0.38), t = part(0.33333);

    // The panel and the statics 711-723 on the button face, black text.
    const QColor face = QApplication::palette().color(QPalette::Button);
    FillBackground(RGB(face.red(), face.green(), face.blue()));
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);

    const QFont* small = Owner() != nullptr ? &Owner()->SmallFont() : nullptr;
    const QFont* medium = Owner() != nullptr ? &Owner()->MediumFont() : nullptr;
    // Headings left in black, values right in blue, both on near white.
    const auto style = [small](CBaseStatic& field, UINT format, COLORREF text, const char* start) {
        field.SetFont(small);
        field.SetTextFormat(format);
        field.SetColors(kCellBackground, text);
        // The headings contain Chinese text, so the start texts are decoded as UTF-8; the axis
        // labels are plain ASCII and manage with Latin-1.
        field.SetText(QString::fromUtf8(start));
    };
    for (std::size_t i = 0; i < m_headings.size(); ++i) style(m_headings[i], DT_LEFT, kHeadingText, kHeadings[i]);
    for (std::size_t i = 0; i < m_cells.size(); ++i) style(m_cells[i], DT_RIGHT, kValueText, kStartTexts[i]);
    for (std::size_t i = 0; i < m_axisLabels.size(); ++i) {
        QLabel& label = m_axisLabels[i];
        // QLabel takes the font by reference, so without an owner the label keeps its default
        // font, whereas the value cells are handed the null pointer.
        if (medium != nullptr) label.setFont(*medium);
        label.setPalette(palette);
        label.setAutoFillBackground(true);
        label.setText(QString::fromLatin1(kAxisLabels[i]));
    }

    // Line k lies at y = k x r.
    const auto line = [r](QWidget& widget, int k, int x, int width) { widget.setGeometry(x, k * r, width, r); };
    line(m_headings[0], 0, 0, panelWidth);
    line(m_cells[0], 1, 0, d);
    line(m_cells[1], 1, d, q);
    line(m_headings[1], 2, 0, panelWidth);
    for (int i = 0; i < 4; ++i) {
        line(m_axisLabels[static_cast<std::size_t>(i)], 3 + i, 0, d);
        line(m_cells[static_cast<std::size_t>(2 + i)], 3 + i, d, q);
    }
    line(m_headings[2], 7, 0, panelWidth);
    for (int i = 0; i < 3; ++i) {
        // The label index starts at 4 because index 3 is the F of the command block.
        line(m_axisLabels[static_cast<std::size_t>(4 + i)], 8 + i, 0, d);
        line(m_cells[static_cast<std::size_t>(kWorkZeroX + i)], 8 + i, d, q);
    }
    // The overrides: spindle 736, feed 737, rapid 738.
    for (int i = 0; i < 3; ++i) {
        line(m_headings[static_cast<std::size_t>(3 + i)], 11 + i, 0, l);
        line(m_cells[static_cast<std::size_t>(12 + i)], 11 + i, l, s);
    }
    // M, T and CT side by side.
    for (int i = 0; i < 3; ++i) line(m_cells[static_cast<std::size_t>(9 + i)], 14, i * t, t);

    if (Owner() != nullptr && Owner()->MachineType() == 0) {
        for (int cell : {kYCommandCell, kYWorkZeroCell}) m_cells[static_cast<std::size_t>(cell)].hide();
        for (int label : {kYCommandLabel, kYWorkZeroLabel}) m_axisLabels[static_cast<std::size_t>(label)].hide();
    }
}

void CWinWelmarcPosRight::SetCellText(const QString& text, int index)
{
    // An index outside 0-14 is ignored, and CellText answers such an index with an empty string.
    if (index < 0 || index >= kCellCount) return;
    m_cells[static_cast<std::size_t>(index)].SetText(text);
}

QString CWinWelmarcPosRight::CellText(int index) const
{
    QString text;
    if (index >= 0 && index < kCellCount) m_cells[static_cast<std::size_t>(index)].GetText(text);
    return text;
}

QWidget* CWinWelmarcPosRight::Control(int id)
{
    // Each group's range ends where the next one begins, so the heading, label and cell ids must
    // follow one another without gaps. The spindle override 736, for example, is cell 12.
    if (id >= kFirstCell && id < kFirstCell + kCellCount) return &m_cells[static_cast<std::size_t>(id - kFirstCell)];
    if (id >= kFirstAxisLabel && id < kFirstCell) return &m_axisLabels[static_cast<std::size_t>(id - kFirstAxisLabel)];
    if (id >= kFirstHeading && id < kFirstAxisLabel) return &m_headings[static_cast<std::size_t>(id - kFirstHeading)];
    return nullptr;
}

void CWinWelmarcPosRight::ApplyWorkZeroInput(int entry)
{
    // Without an owner an empty text is passed on; it changes no cell but still replaces the
    // stored text and entry.
    ApplyWorkZeroInput(Owner() != nullptr ? Owner()->InputLine().Text() : QString(), entry);
}

void CWinWelmarcPosRight::ApplyWorkZeroInput(const QString& text, int entry)
{
    // Both are stored before the entry is checked, so they reflect the latest call even when it
    // writes no cell.
    m_workZeroText = text;
    m_entry = entry;
    if (entry != kEntryG54 && entry != kEntryCurrent) return;
    const QString walked = text.left(kWalkedCharacters);
    const auto apply = [this](const QString& word) {
        // A word that does not begin with X, Y or Z is dropped, so in "G54X10" the leading "G54"
        // changes nothing. When an axis occurs twice the later word wins.
        const int axis = word.isEmpty() ? -1 : AxisOf(word.front());
        if (axis < 0) return;
        const double value = platform::textToDouble(word.mid(1).toStdWString());
        SetCellText(QString::asprintf("%3.3lf", value), kWorkZeroX + axis);
    };
    // Each axis letter after the first character ends the word before it.
    qsizetype start = 0;
    // Starts at 1 because a letter at position 0 has no word before it. For "X10Y-5.5Z3" the Y at
    // 3 applies "X10" and the Z at 8 applies "Y-5.5".
    for (qsizetype i = 1; i < walked.size(); ++i) {
        if (AxisOf(walked[i]) < 0) continue;
        apply(walked.mid(start, i - start));
        start = i;
    }
    // The last word has no letter after it to end it, so it is applied here: "Z3" in the example,
    // which leaves the cells at 10.000, -5.500 and 3.000. Empty input also arrives here and is
    // dropped by the isEmpty test.
    apply(walked.mid(start));
}
