#include "core/pictures.h"

#include <QBitmap>
#include <QImage>
#include <QString>
#include <QtCore/qglobal.h>

#include <mutex>

// The resources live in an object that nothing else refers to: a static link
// of the library would leave it out unless it is registered by name.
static void RegisterOptionsPictures()
{
    static std::once_flag once;
    std::call_once(once, [] { Q_INIT_RESOURCE(options_pictures); });
}

namespace options {

namespace {
constexpr int kStripIcon = 32;
}

QPixmap LoadPicture(int id)
{
    RegisterOptionsPictures();
    return QPixmap(QStringLiteral(":/options/%1").arg(id));
}

QPixmap StripIcon(int stripId, int index)
{
    RegisterOptionsPictures();
    const QImage strip(QStringLiteral(":/options/%1").arg(stripId));
    if (strip.isNull() || index < 0 || (index + 1) * kStripIcon > strip.width() || strip.height() < kStripIcon)
        return {};
    QPixmap icon = QPixmap::fromImage(strip.copy(index * kStripIcon, 0, kStripIcon, kStripIcon));
    icon.setMask(icon.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
    return icon;
}

}  // namespace options
