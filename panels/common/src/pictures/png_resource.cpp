/*
 * Builds resource paths from a replaceable root and reads a resource into a memory stream that its
 * caller owns.
 */
#include <panelframe/png_resource.h>

#include <QBuffer>
#include <QFile>

namespace panelframe {
namespace {

QString& Root() {
    static QString root = QStringLiteral(":/ostrel");
    return root;
}

}  // namespace

QString ResourceRoot() { return Root(); }

void SetResourceRoot(const QString& root) { Root() = root; }

QString ResourcePath(const QString& root, UINT id, const char* type) {
    // Root ":/ostrel", type "BITMAP" and id 12 give ":/ostrel/BITMAP/12".
    return root + QLatin1Char('/') + QLatin1String(type) + QLatin1Char('/') + QString::number(id);
}

}  // namespace panelframe

int LoadPngResourceStream(const QString& root, UINT id, std::unique_ptr<QIODevice>* stream, const char* type) {
    // Cleared first, so after any failure the caller holds null.
    if (stream) stream->reset();
    if (!stream || id == 0) return -1;
    QFile file(panelframe::ResourcePath(root, id, type));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    auto buffer = std::make_unique<QBuffer>();
    // The stream has its own data and outlives the file.
    buffer->setData(file.readAll());
    if (!buffer->open(QIODevice::ReadOnly)) return -1;
    *stream = std::move(buffer);
    return 0;
}
