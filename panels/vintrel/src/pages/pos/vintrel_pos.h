#pragma once
// CVintrelPos: the POS page (template 1001): the position, machine, summary,
// program-information and large position grids, the modal grid, the program
// caption and the program view, laid out by its display view (0 ABS, 1 REL,
// 2 MAC, 3 ALL).
#include "pages/vintrel_page.h"

#include <panelframe/coordinate_static.h>
#include <panelframe/edit_static.h>

class ProgramWordTable;

class CVintrelPos : public CVintrelPage {
public:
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
    CEditStatic& ProgramView() { return m_programView; }

    // The display view: 3 shows every position.
    int m_view = 3;

protected:
    void OnInitDialog() override;

private:
    CWelmarcCoordinateStatic m_summaryGrid;
    CWelmarcCoordinateStatic m_infoGrid;
    CWelmarcCoordinateStatic m_largeGrid;
    CEditStatic m_programView;
};
