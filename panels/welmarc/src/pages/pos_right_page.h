#pragma once
// CWinWelmarcPosRight (dialog 315): the status panel beside the pages, for
// the whole life of the screen: fifteen one-row lines of headings, axis
// labels and value cells (724-738) showing the program index, the command
// position and feed, the work zero, the three overrides and the M, T and CT
// codes. The system window writes the value cells; the one thing the panel
// works out itself is the work zero typed on the work coordinate page.
#include "pages/welmarc_page.h"

#include <panelframe/base_static.h>

#include <QLabel>
#include <QString>

#include <array>

class CWinWelmarcPosRight : public CWelmarcPage {
public:
    static constexpr int kFirstCell = 724;  // value cells 724-738, index = id - 724
    static constexpr int kCellCount = 15;
    static constexpr int kFirstHeading = 711;  // 711-716
    static constexpr int kFirstAxisLabel = 717;  // 717-723
    // Value cell indexes.
    static constexpr int kWorkZeroX = 6;  // 730-732: X, Y, Z
    // The work coordinate entries whose typed values are the work zero:
    // G54 and the current work coordinate system.
    static constexpr int kEntryG54 = 54;
    static constexpr int kEntryCurrent = 60;

    CWinWelmarcPosRight();

    // The text of value cell kFirstCell + index, drawn at once; an index
    // outside the cells changes nothing.
    void SetCellText(const QString& text, int index);
    // Empty outside the cells.
    QString CellText(int index) const;
    // The system window's input line as typed on work coordinate entry.
    void ApplyWorkZeroInput(int entry);
    // text read as typed: each X, Y or Z starts an axis word whose number
    // (0 when there is none) becomes that axis's work zero, for entries G54
    // and current only; other words are skipped. At most 99 characters.
    void ApplyWorkZeroInput(const QString& text, int entry);
    // The entry and the text of the last work-zero input.
    int CoordinateEntry() const { return m_entry; }
    const QString& WorkZeroText() const { return m_workZeroText; }

    // The control of id (711-738), or null.
    QWidget* Control(int id);

protected:
    void OnInitDialog() override;

private:
    std::array<CBaseStatic, kCellCount> m_cells;
    std::array<CBaseStatic, 6> m_headings;
    std::array<QLabel, 7> m_axisLabels;
    QString m_workZeroText;
    int m_entry = 0;
};
