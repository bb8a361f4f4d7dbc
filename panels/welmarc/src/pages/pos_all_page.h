#pragma once
// CWinWelmarcPosAll (dialog 318): command, machine and remaining positions
// of X, Y and Z in one eight-row grid (control 802). It lays the grid out;
// the system window writes the positions the controller reports: command
// (1 + axis, 1), machine (1 + axis, 3), distance to go (5 + axis, 1).
#include "pages/welmarc_page.h"

#include <panelframe/coordinate_static.h>

class CWinWelmarcPosAll : public CWelmarcPage {
public:
    static constexpr int kGridControl = 802;
    static constexpr int kRows = 8;

    CWinWelmarcPosAll();

    CWelmarcCoordinateStatic& Grid() { return m_grid; }
    const CWelmarcCoordinateStatic& Grid() const { return m_grid; }

protected:
    void OnInitDialog() override;

private:
    CWelmarcCoordinateStatic m_grid;
};
