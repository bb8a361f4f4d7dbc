// The program directory (six names a row) and the memory header's counts,
// both from the controller's program list.
#include "pages/prg/vintrel_prg.h"

#include <panelframe/program_texts.h>

#include <controllor/con.h>

namespace {

constexpr int kNamesPerRow = 6;

// The list's entry at index, as a name.
QString ListedName(int index)
{
    return panelframe::ProgramName(conSysGetCncNum(&index));
}

}  // namespace

void CVintrelPrg::FillDirectory()
{
    const int count = conSysReadPrgNameFile();
    // Rounds up, so a part-filled last row counts: 13 names give (13 + 5) / 6 = 3 rows. The first
    // name of a row goes in with InsertRow, the others with SetCellText.
    const int rows = (count + kNamesPerRow - 1) / kNamesPerRow;
    for (int row = 0; row < rows; ++row) {
        const int first = row * kNamesPerRow;
        m_directory.InsertRow(row, ListedName(first), row);
        for (int column = 1; column < kNamesPerRow && first + column < count; ++column)
            m_directory.SetCellText(row, column, ListedName(first + column));
    }
}

void CVintrelPrg::RefreshDirectory()
{
    const int count = conSysGetCncSize();
    const int rows = m_directory.GetItemCount();
    // Rewrites cells in existing rows only; names past the last row are skipped, so a caller
    // adding a name must make room first.
    for (int index = 0; index < count && index / kNamesPerRow < rows; ++index)
        m_directory.SetCellText(index / kNamesPerRow, index % kNamesPerRow, ListedName(index));
    m_directory.viewport()->update();
}

void CVintrelPrg::UpdateProgramCounts()
{
    // The header needs its cells built by now, or both counts are ignored. With 10 stored programs
    // it shows 10 and 144 - 10 = 134.
    const int stored = conSysGetCncSize();
    m_header.SetCellText(1, 1, QString::number(stored));
    m_header.SetCellText(1, 3, QString::number(vintrel::CHeadStatic::kProgramSlots - stored));
}

void CVintrelPrg::AddToDirectory(int number)
{
    conSysPushBackCncNum(&number);
    UpdateProgramCounts();
    const int rows = m_directory.GetItemCount();
    // Runs after the push, so the new name is counted. A list that just fills its rows gets a
    // spare one: 12 names ask for 12 / 6 + 1 = 3 rows. The row goes in empty and RefreshDirectory
    // fills it.
    if (rows < conSysGetCncSize() / kNamesPerRow + 1) m_directory.InsertRow(rows, QString(), rows);
    RefreshDirectory();
}
