#pragma once
// CPngImage: a picture drawn at its own size, blended by its alpha channel.
// Pictures with an alpha channel are kept with their colours premultiplied by
// alpha (integer arithmetic, truncating); pictures without one are kept as
// they are. Loading always discards the previous picture first, also when
// the new load fails.
#include <platform/wintypes.h>

#include <QImage>
#include <QIODevice>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace panelframe {

// Each colour channel of every pixel times alpha / 255 when the picture has
// an alpha channel (the result is in Format_ARGB32_Premultiplied); else the
// picture unchanged.
QImage PremultipliedByAlpha(const QImage& picture);

// Where a picture of size sits centred in rect: each offset truncated toward
// zero, negative when the picture is the larger.
QPoint CentredOrigin(const QRect& rect, QSize size);

}  // namespace panelframe

class CPngImage {
public:
    // The "PNG" resource id of the plug-in's resource root; false for id 0 or
    // a missing resource.
    bool LoadFromResource(UINT id, QSize* size = nullptr);
    // Reads the whole stream from its start; the stream stays the caller's.
    bool LoadFromStream(QIODevice* stream, QSize* size = nullptr);
    void Release();
    bool IsNull() const { return m_picture.isNull(); }

    // Centred in rect, at its own size (neither clipped nor scaled).
    void Draw(QPainter& painter, const QRect& rect) const;
    void Draw(QPainter& painter, int x, int y) const;
    void Draw(QPainter& painter) const { Draw(painter, 0, 0); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    UINT ResourceId() const { return m_resourceId; }
    const QImage& Picture() const { return m_picture; }

private:
    bool LoadFrom(QIODevice& stream, QSize* size);

    QImage m_picture;
    int m_width = 0;
    int m_height = 0;
    UINT m_resourceId = 0;
};
