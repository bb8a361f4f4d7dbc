#include "resources/engine_resources.h"

#include "model/texture_file.h"

#include <QString>
#include <QtCore/qglobal.h>

#include <mutex>

// The resources live in an object that nothing else refers to: a static link
// of the engine would leave it out unless it is registered by name.
static void RegisterEnginePictures() {
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(engine_pictures); });
}

namespace engine::resources {

QImage LoadPicture(int resource) {
    RegisterEnginePictures();
    return QImage(QStringLiteral(":/engine/%1").arg(resource));
}

HRESULT CreateTextureFromResource(RenderDevice* device, int resource, Texture** out) {
    if (out) *out = nullptr;
    if (!device || !out) return D3DERR_INVALIDCALL;
    const QImage picture = LoadPicture(resource);
    if (picture.isNull()) return E_FAIL;
    return model::CreateTextureFromImage(device, picture, out);
}

std::optional<CursorPicture> LoadCursorPicture(int resource) {
    CursorPicture cursor;
    cursor.image = LoadPicture(resource);
    if (cursor.image.isNull()) return std::nullopt;
    bool hasX = false;
    bool hasY = false;
    cursor.hotX = cursor.image.text(QStringLiteral("HotSpotX")).toInt(&hasX);
    cursor.hotY = cursor.image.text(QStringLiteral("HotSpotY")).toInt(&hasY);
    if (!hasX || !hasY || cursor.hotX < 0 || cursor.hotY < 0 || cursor.hotX >= cursor.image.width() ||
        cursor.hotY >= cursor.image.height())
        return std::nullopt;
    return cursor;
}

}  // namespace engine::resources
