// The arrow, corners, lamp style and masked picture of a keypad key.
#include <panelframe/button_st.h>
#include <panelframe/gdi.h>

#include <cmath>

// The unrotated arrow points up, since y grows downward: its tip is 6 above the centre and its
// base 6 below, 14 wide. Code 1 turns it down, 2 right, 3 left, and 4 or an unknown code leaves it
// up. The fill is reset to 0 here, so call SetArrowFill afterwards. The points come from the size
// at the time of the call; after a resize, call this again.
void CButtonST::SetArrowDirection(int direction) {
    m_triangleDirection = direction;
    m_triangle = 1;
    m_triangleColor = 0;
    const int cx = width() / 2;
    const int cy = height() / 2;
    m_trianglePoints = {POINT{cx + 7, cy + 6}, POINT{cx, cy - 6}, POINT{cx - 7, cy + 6}};
    switch (direction) {
    case 1: RotateTriangle(cx, cy, 180, m_trianglePoints); break;
    case 2: RotateTriangle(cx, cy, 90, m_trianglePoints); break;
    case 3: RotateTriangle(cx, cy, 270, m_trianglePoints); break;
    case 4: RotateTriangle(cx, cy, 0, m_trianglePoints); break;
    default: break;
    }
    update();
}

void CButtonST::SetArrowFill(COLORREF colour) {
    m_triangleColor = colour;
    update();
}

void CButtonST::SetCorners(int w, int h) {
    m_elliptic = 0;
    m_cornerWidth = w;
    m_cornerHeight = h;
    update();
}

void CButtonST::ResetIndicator() {
    m_lamp = 0;
    m_lampShape = 0;
    m_lampSize = 3;
    m_lampX = 3;
    m_lampY = 3;
}

// Rotates in place about (cx, cy), clockwise on screen. The casts drop fractions toward zero: at
// 180 degrees the tip offset (0, -6) becomes about (0.01, 5.99999), stored as (0, 5).
void CButtonST::RotateTriangle(int cx, int cy, int degrees, std::array<POINT, 3>& points) {
    // 3.14 rather than the exact value: the keys' arrows have always had
    // this slight tilt, and the pixel positions depend on it.
    const double angle = degrees / 180.0 * 3.14;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    for (POINT& point : points) {
        const double dx = point.x - cx;
        const double dy = point.y - cy;
        if (angle > 0) {
            point.x = cx + static_cast<int>(c * dx - s * dy);
            point.y = cy + static_cast<int>(s * dx + c * dy);
        } else {
            point.x = cx + static_cast<int>(c * dx + s * dy);
            point.y = cy + static_cast<int>(c * dy - s * dx);
        }
    }
}

// The members change only after both the picture and its mask exist, so a failed load keeps the
// previous key picture. MakeMaskBitmap edits picture through the reference, so the image stored is
// the one with its transparent pixels blackened.
bool CButtonST::LoadKeyPicture(const QString& path, COLORREF transparent) {
    QImage picture(path);
    if (picture.isNull()) return false;
    const QBitmap mask = MakeMaskBitmap(picture, picture.width(), picture.height(), transparent);
    if (mask.isNull()) return false;
    m_pictureMask = mask.toImage();
    m_pictureImage = picture;
    m_transparentColour = transparent;
    update();
    return true;
}

QBitmap CButtonST::MakeMaskBitmap(QImage& picture, int width, int height, COLORREF transparent) {
    if (picture.isNull() || width <= 0 || height <= 0) return QBitmap();
    // RGB32 gives one 32-bit QRgb per pixel, which the scanLine cast below depends on.
    picture = picture.convertToFormat(QImage::Format_RGB32).copy(0, 0, width, height);
    QImage mask(width, height, QImage::Format_Mono);
    if (mask.isNull()) return QBitmap();
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    const QRgb key = panelframe::ToQColor(transparent).rgb();
    for (int y = 0; y < height; ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // QColor::rgb() has alpha 255, so the pixel's alpha byte is forced to 255 before
            // comparing.
            const bool clear = (pixels[x] | 0xFF000000u) == key;
            mask.setPixel(x, y, clear ? 0 : 1);
            if (clear) pixels[x] = qRgb(0, 0, 0);
        }
    }
    return QBitmap::fromImage(mask);
}
