#pragma once
// A page with the position grid at its right (the OFFSET and SET pages): the
// four readouts the system window forwards go into their rows of the grid.
#include "pages/vintrel_page.h"

#include <panelframe/coordinate_static.h>

class CVintrelPositionGridPage : public CVintrelPage {
public:
    explicit CVintrelPositionGridPage(int templateId);

    void ShowAbsolute(int axis, const QString& text) override;
    void ShowRelative(int axis, const QString& text) override;
    void ShowDistanceToGo(int axis, const QString& text) override;
    void ShowMachine(int axis, const QString& text) override;

    CWelmarcCoordinateStatic& PositionGrid() { return m_grid; }

protected:
    // Places and fills the grid; from OnInitDialog.
    void BuildPositionGrid();

private:
    CWelmarcCoordinateStatic m_grid;
};
