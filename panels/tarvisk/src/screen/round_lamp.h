#pragma once
// RoundLamp: a round indicator lamp drawn by its window, with a caption
// above it or to its right. GUI thread only.
#include <platform/wintypes.h>

#include <QFontMetrics>
#include <QPoint>
#include <QRegion>
#include <QString>

class QPainter;
class QWidget;

class RoundLamp {
public:
    // The lamp fills rect as a rounded rectangle with a size x cornerHeight
    // corner, moved right by dx. captionMode 0: caption above; 3: to the
    // right.
    void Create(COLORREF offColour, int size, COLORREF onColour, const RECT& rect, int cornerHeight, int dx,
                int captionMode);
    // Repaints the window under the lamp.
    void SetState(QWidget* window, bool on);
    void Paint(QPainter& dc, const QString& caption) const;

    // Where the caption's top-left corner goes for text of these metrics.
    QPoint CaptionOrigin(const QFontMetrics& metrics) const;
    COLORREF CurrentColour() const { return currentColour_; }
    const QRect& Bounds() const { return bounds_; }
    bool Exists() const { return !bounds_.isEmpty(); }

private:
    QRect bounds_;
    int cornerWidth_ = 0;
    int cornerHeight_ = 0;
    COLORREF currentColour_ = 0x007800;
    COLORREF onColour_ = 0x00FF00;
    COLORREF offColour_ = 0x007800;
    int captionMode_ = 0;
    int size_ = 0;
};
