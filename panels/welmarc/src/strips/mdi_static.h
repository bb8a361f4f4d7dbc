#pragma once
// CWINWelmarcMDIStatic: a prompt and a typed text on black (the MDI page's
// input lists). Its fonts are the two it is given; the prompt is yellow.
#include "strips/welmarc_strip.h"

class CWINWelmarcMDIStatic : public WelmarcStrip {
public:
    using WelmarcStrip::WelmarcStrip;

    // The prompt 0..trunc(0.45 w), the input from there trunc(0.55 w) wide.
    void InitCells();
    // Nothing while the strip has no cells.
    void SetCellText(const QString& text, int index, unsigned char flag);
    // The prompt followed by the input.
    QString GetText() const;
    void SetFonts(const QFont* prompt, const QFont* input);
    void SetInputColor(COLORREF colour) { m_inputColor = colour; }

protected:
    void Paint(QPainter& painter) const override;

private:
    const QFont* m_promptFont = nullptr;
    const QFont* m_inputFont = nullptr;
    COLORREF m_inputColor = RGB(255, 255, 255);
};
