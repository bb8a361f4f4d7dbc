#pragma once
// CWinWelmarcCommandStatic (control 709): the soft-key menu level in front of
// the input line.
#include "strips/welmarc_strip.h"

class CWinWelmarcCommandStatic : public WelmarcStrip {
public:
    using WelmarcStrip::WelmarcStrip;

    // One cell, the client rectangle.
    void InitCells();

protected:
    void Paint(QPainter& painter) const override;
};
