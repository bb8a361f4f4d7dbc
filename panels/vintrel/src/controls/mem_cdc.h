#pragma once
// CMemCDC: an off-screen picture the size of a rectangle, drawn into and
// then copied to the window in one block, so that a control never shows a
// half-drawn state. Null until created with a non-empty size.
#include <platform/wintypes.h>

#include <QImage>
#include <QPainter>
#include <QRect>

class CMemCDC {
public:
    CMemCDC() = default;
    explicit CMemCDC(const QRect& rect) { Create(rect); }

    // A new buffer of rect's size (the old one is dropped).
    void Create(const QRect& rect);
    bool IsNull() const { return m_image.isNull(); }
    void Fill(COLORREF colour);
    // Copies the whole buffer with its top-left corner at `at`.
    void CopyTo(QPainter& painter, QPoint at = QPoint(0, 0)) const;

    QImage& Image() { return m_image; }
    const QImage& Image() const { return m_image; }

private:
    QImage m_image;
};
