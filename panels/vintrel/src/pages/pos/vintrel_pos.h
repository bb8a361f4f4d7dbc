#pragma once
// CVintrelPos: the POS page (template 1001): the position, machine, summary,
// program-information and large position grids, the modal grid, the program
// caption and the program view, laid out by its display view (0 ABS, 1 REL,
// 2 MAC, 3 ALL). The page routes the controller's position texts to the
// grid its view shows them in; the system window writes the other values
// straight into their cells. GUI thread only.
#include "pages/vintrel_page.h"

#include <panelframe/coordinate_static.h>
#include <panelframe/edit_static.h>

class ProgramWordTable;

namespace vintrel {

// The kinds of position text the controller sends.
// Which grid of the POS page shows a kind of position in a view, and from
// which row (axis X; Y and Z below it).
enum class PositionGrid { None, Large, Position, Machine };
struct PositionTarget {
    PositionGrid grid = PositionGrid::None;
    int firstRow = 0;
};
PositionTarget PositionTargetOf(int view, PositionKind kind);

}  // namespace vintrel

class CVintrelPos : public CVintrelPage {
public:
    static constexpr int kAbs = 0;
    static constexpr int kRel = 1;
    static constexpr int kMac = 2;
    static constexpr int kAll = 3;

    CVintrelPos();

    // Lays the page out for m_view and marks its soft key (the callers set
    // the controller's position display mode).
    void RefreshView();
    void SetSoftKeyLabels() override;
    void ShowAbsolute(int axis, const QString& text) override;
    void ShowRelative(int axis, const QString& text) override;
    void ShowDistanceToGo(int axis, const QString& text) override;
    void ShowMachine(int axis, const QString& text) override;
    // The program view back at the top with the new table (null: empty).
    void ReloadProgram(const ProgramWordTable* table);

    // Rows F, M, S, T: value cells (1,1) feed, (2,1) M, (3,1) S, (4,1) T.
    CWelmarcCoordinateStatic& SummaryGrid() { return m_summaryGrid; }
    // (0,1) FEEDRATE, (1,1) RUN TIME, (2,1) CYC TIME, (3,1) TOOL NO.,
    // (1,3) COUNT, (2,3) GOAL.
    CWelmarcCoordinateStatic& InfoGrid() { return m_infoGrid; }
    // The ABS view's large digits; (5,1) is the F row.
    CWelmarcCoordinateStatic& LargeGrid() { return m_largeGrid; }
    CWelmarcCoordinateStatic& PositionGrid() { return m_positionGrid; }
    CWelmarcCoordinateStatic& MachineGrid() { return m_machineGrid; }
    CWelmarcCoordinateStatic& ModalGrid() { return m_modalGrid; }
    CWelmarcCoordinateStatic& ProgramCaption() { return m_captionGrid; }
    CEditStatic& ProgramView() { return m_programView; }

    // The display view: 3 shows every position.
    int m_view = kAll;

protected:
    void OnInitDialog() override;

private:
    void BuildLargeGrid(bool english);
    void BuildPositionGrid(bool english);
    void BuildMachineGrid(bool english);
    void BuildSummaryGrid(bool english);
    void BuildInfoGrid(bool english);
    void BuildModalGrid();
    void BuildCaption(bool english);
    void PlaceSummary(int x, int y, int width, int height, const QFont* font);
    void SetPositionHeadings(const char* english0, const char* chinese0, const char* english4,
                             const char* chinese4);
    void ShowOnly(std::initializer_list<QWidget*> shown);
    void ShowPosition(vintrel::PositionKind kind, int axis, const QString& text);
    const QFont* SmallFont() const;
    const QFont* LcdFont() const;

    CWelmarcCoordinateStatic m_summaryGrid;
    CWelmarcCoordinateStatic m_infoGrid;
    CWelmarcCoordinateStatic m_largeGrid;
    CEditStatic m_programView;
    CWelmarcCoordinateStatic m_machineGrid;
    CWelmarcCoordinateStatic m_positionGrid;
    CWelmarcCoordinateStatic m_modalGrid;
    CWelmarcCoordinateStatic m_captionGrid;
};
