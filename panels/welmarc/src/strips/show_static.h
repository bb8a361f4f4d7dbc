#pragma once
// CWinWelmarcShowStatic (control 708): diameter / unit / feed mode and the
// three override percentages, with small line icons between them.
#include "strips/welmarc_strip.h"

class CWinWelmarcShowStatic : public WelmarcStrip {
public:
    using WelmarcStrip::WelmarcStrip;

    // Nine cells of width w/9.
    void InitCells();

protected:
    void Paint(QPainter& painter) const override;
};
