#pragma once
// Text in a rectangle with the meaning of the DrawText format flags
// (platform/drawtext_flags.h), on any QPainter with its current font and pen:
//  - DT_LEFT / DT_CENTER / DT_RIGHT align each line horizontally;
//  - DT_SINGLELINE keeps one line; only then do DT_VCENTER and DT_BOTTOM
//    move it vertically (otherwise the text starts at the top);
//  - DT_WORDBREAK breaks lines between words that would pass the right edge,
//    and a word that alone is wider than the line between its characters
//    (line feeds always break, except on a single line);
//  - DT_EXPANDTABS expands tabs to stops of eight average character widths;
//  - DT_NOCLIP draws outside the rectangle, otherwise the text is clipped;
//  - DT_END_ELLIPSIS ends each line too wide for rect in an ellipsis
//    (without DT_WORDBREAK);
//  - DT_CALCRECT draws nothing and fits rect to the text instead: left and
//    top stay, right and bottom bound the laid-out text.
#include <platform/drawtext_flags.h>

#include <QPainter>
#include <QRect>
#include <QString>

namespace platform::qt {

// The Qt::AlignmentFlag and Qt::TextFlag combination for a DrawText format
// (word breaking is done on the text itself, see textBounds and drawText).
int qtTextFlags(UINT format);

// The rectangle the text occupies when laid out in rect with format (with
// DT_NOCLIP it may reach outside rect).
QRect textBounds(const QFont& font, const QString& text, const QRect& rect, UINT format);

// Draws text (or fits rect, with DT_CALCRECT) and returns the height of the
// laid-out text in pixels; 0 for an empty text.
int drawText(QPainter& painter, const QString& text, QRect& rect, UINT format);

}  // namespace platform::qt
