/*
 * Loads a picture from a resource or a stream, multiplies its colours by their alpha and draws it
 * at a point or centred in a rectangle. Both load paths release the old picture and then share
 * LoadFrom; drawing an empty image does nothing.
 */
#include <panelframe/png_image.h>
#include <panelframe/png_resource.h>

#include <memory>

namespace panelframe {

QImage PremultipliedByAlpha(const QImage& picture) {
    if (picture.isNull() || !picture.hasAlphaChannel()) return picture;
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int alpha = qAlpha(pixel);
            // Each colour is scaled by alpha and rounded down: red 200 at alpha 128 becomes 200 *
            // 128 / 255 = 100.
            line[x] = qRgba(qRed(pixel) * alpha / 255, qGreen(pixel) * alpha / 255, qBlue(pixel) * alpha / 255,
                            alpha);
        }
    }
    // Only the format label changes. A normal conversion would multiply the colours a second time.
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// Halves are cut towards zero: width 10 and picture 5 give an offset of 2, and a picture 15 wide
// starts at -2.
QPoint CentredOrigin(const QRect& rect, QSize size) {
    return QPoint(rect.left() + static_cast<int>((rect.width() - size.width()) * 0.5),
                  rect.top() + static_cast<int>((rect.height() - size.height()) * 0.5));
}

}  // namespace panelframe

bool CPngImage::LoadFromResource(UINT id, QSize* size) {
    if (id == 0) return false;
    std::unique_ptr<QIODevice> stream;
    const int made = LoadPngResourceStream(panelframe::ResourceRoot(), id, &stream);
    // A failed load leaves the image empty, while id 0 returned earlier and kept the old picture.
    Release();
    if (made != 0 || !LoadFrom(*stream, size)) return false;
    // Set last, because Release clears it; a picture from a plain stream keeps 0.
    m_resourceId = id;
    return true;
}

bool CPngImage::LoadFromStream(QIODevice* stream, QSize* size) {
    if (!stream) return false;
    Release();
    return LoadFrom(*stream, size);
}

bool CPngImage::LoadFrom(QIODevice& stream, QSize* size) {
    // Several pictures load from one cached stream: each reads it whole.
    if (!stream.isSequential()) stream.seek(0);
    QImage picture;
    if (!picture.load(&stream, nullptr)) return false;
    m_picture = panelframe::PremultipliedByAlpha(picture);
    m_width = m_picture.width();
    m_height = m_picture.height();
    if (size) *size = QSize(m_width, m_height);
    return true;
}

void CPngImage::Release() {
    m_picture = QImage();
    m_width = 0;
    m_height = 0;
    m_resourceId = 0;
}

void CPngImage::Draw(QPainter& painter, const QRect& rect) const {
    if (IsNull()) return;
    const QPoint origin = panelframe::CentredOrigin(rect, m_picture.size());
    Draw(painter, origin.x(), origin.y());
}

void CPngImage::Draw(QPainter& painter, int x, int y) const {
    if (IsNull()) return;
    painter.drawImage(x, y, m_picture);
}
