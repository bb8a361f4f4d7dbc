#pragma once
// CCButtonST: a key of the Tarvisk keypad. A CButtonST whose caption is two
// lines in two fonts, one above the other, like the legends printed on a
// real control's keys ("X" above "U"). GUI thread only.
#include <panelframe/button_st.h>

#include <vector>

class CCButtonST : public CButtonST {
public:
    struct CaptionLine {
        RECT rect;
        QString text;
        const QFont* font;
    };

    using CButtonST::CButtonST;

    // The lines a paint of the key in rect draws: the upper half holds the
    // first line, the lower half the second; a pressed key shows both one
    // pixel lower and to the right. An empty line is not drawn.
    std::vector<CaptionLine> CaptionLines(const RECT& rect) const;

    // A picture key: the keypad's bitmap id (magenta shows the face) in
    // place of the caption. False when the picture is missing.
    bool SetBitmapResource(int id);

protected:
    void DrawLabelParts(QPainter& dc, RECT rect) override;
};
