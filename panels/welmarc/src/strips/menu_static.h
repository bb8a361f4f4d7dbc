#pragma once
// CWinWelmarcMenuStatic (control 706): the current program line, or the
// soft-key menu text, after a caption cell. A flagged cell is drawn
// highlighted in red.
#include "strips/welmarc_strip.h"

class CWinWelmarcMenuStatic : public WelmarcStrip {
public:
    using WelmarcStrip::WelmarcStrip;

    // Two cells: 0..w/4 and w/4..w.
    void InitCells();
    // Text and flag of cell index; the whole strip is redrawn.
    void SetCellText(const QString& text, int index, unsigned char flag);

protected:
    void Paint(QPainter& painter) const override;
};
