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

// CWinWelmarcShowStatic (control 708): diameter / unit / feed mode and the
// three override percentages, with small line icons between them.
class CWinWelmarcShowStatic : public WelmarcStrip {
public:
    using WelmarcStrip::WelmarcStrip;

    // Nine cells of width w/9.
    void InitCells();

protected:
    void Paint(QPainter& painter) const override;
};

// CWinWelmarcCommandStatic (control 709): the soft-key menu level in front of
// the input line.
class CWinWelmarcCommandStatic : public WelmarcStrip {
public:
    using WelmarcStrip::WelmarcStrip;

    // One cell, the client rectangle.
    void InitCells();

protected:
    void Paint(QPainter& painter) const override;
};

// CWINWelmarcMDIStatic: a prompt and a typed text on black (the MDI page's
// input lists). Its fonts are the two it is given; the prompt is yellow.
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
