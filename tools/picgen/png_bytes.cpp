/*
 * Encodes a picture in memory by having Qt save it to a buffer over a byte array.
 */
#include "png_bytes.h"

#include <QBuffer>
#include <QByteArray>

namespace picgen {

std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes.toStdString();
}

}  // namespace picgen
