/*
 * A button that shows one picture at rest and another while held down, both loaded by resource id
 * and drawn over black.
 */
#include <panelframe/bitmap_button_ex.h>
#include <panelframe/png_resource.h>

#include <QPainter>

namespace {

QImage ResourcePicture(UINT id) {
    return QImage(panelframe::ResourcePath(panelframe::ResourceRoot(), id, "BITMAP"));
}

}  // namespace

CBitmapButtonEx::CBitmapButtonEx(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// A zero released id changes nothing; a zero pressed id keeps the earlier pressed picture.
void CBitmapButtonEx::LoadBitmaps(UINT releasedId, UINT pressedId) {
    if (releasedId == 0) return;
    m_pictures[0] = ResourcePicture(releasedId);
    if (pressedId != 0) m_pictures[1] = ResourcePicture(pressedId);
}

void CBitmapButtonEx::SizeToContent() {
    resize(m_pictures[0].size());
    show();
}

QImage CBitmapButtonEx::Render() const {
    QImage image(size(), QImage::Format_RGB32);
    // A button without area gives a null image, on which no painter could be opened.
    if (image.isNull()) return image;
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawImage(0, 0, m_pictures[isDown() ? 1 : 0]);
    return image;
}

void CBitmapButtonEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
