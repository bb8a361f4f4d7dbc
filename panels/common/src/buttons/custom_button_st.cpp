/*
 * Sets up a key whose shape and face come from pictures, and whose painting builds on CButtonST's
 * state. SetSkinImages fits the widget to the face picture and cuts its outline, LoadIconFile
 * prepares the mask and picture pair that DrawPicture combines, and SetLabelLayout cuts the text
 * for DrawLabel. Loading a skin or icon and changing the hover state ask for a repaint; the other
 * setters just store values, so the caller has to.
 */
#include <panelframe/custom_button_st.h>
#include <panelframe/gdi.h>
#include <panelframe/png_resource.h>

#include <QBitmap>
#include <QFile>
#include <QRegion>

CCustomButtonST::CCustomButtonST(QWidget* parent) : CButtonST(parent) {
    m_textColor = RGB(255, 255, 255);
    m_faceColor = RGB(0, 0, 0);
    m_lampOffColor = RGB(27, 48, 15);
    m_lampOnColor = RGB(0, 255, 0);
    m_innerTop = 12;
    m_innerLeft = 0;
    m_lampSize = 3;
    m_lampX = 3;
    m_lampY = 2;
}

void CCustomButtonST::SetSkin(UINT released, UINT pressed, int fullHeight, COLORREF pictureBackground,
                              COLORREF textColor) {
    const QString root = panelframe::ResourceRoot();
    SetSkinImages(QImage(panelframe::ResourcePath(root, released, "BITMAP")),
                  QImage(panelframe::ResourcePath(root, pressed, "BITMAP")), fullHeight, pictureBackground, textColor);
}

void CCustomButtonST::SetSkinImages(const QImage& released, const QImage& pressed, int fullHeight,
                                    COLORREF pictureBackground, COLORREF textColor) {
    // Without a pressed picture the released one serves both states. A null released picture
    // leaves size and outline alone, and DrawItem fills the face with colour instead.
    m_faceBitmaps = {released, pressed.isNull() ? released : pressed};
    if (!released.isNull()) {
        // The face's magenta is outside the key: clicks there miss it and the
        // panel shows through.
        const QImage rgb = released.convertToFormat(QImage::Format_RGB32);
        // The match is exact, so a slightly different magenta stays part of the key. The
        // conversion to RGB32 sets alpha aside for this comparison.
        const QBitmap outside = QBitmap::fromImage(rgb.createMaskFromColor(QColor(255, 0, 255).rgb(), Qt::MaskOutColor));
        QRegion region(QRect(QPoint(0, 0), released.size()));
        region -= QRegion(outside);
        resize(released.size());
        // A face that is magenta all over gets the full rectangle instead of an empty outline.
        setMask(region.isEmpty() ? QRegion(QRect(QPoint(0, 0), released.size())) : region);
        raise();
    }
    m_fullHeight = fullHeight;
    m_pictureBackground = pictureBackground;
    m_textColor = textColor;
    repaint();
}

// Reads the text as it is now, so it must be called again after the text changes. "A:B" gives two
// parts, "A:" gives "A" and an empty one, and an empty text gives one empty part.
void CCustomButtonST::SetLabelLayout(int visible, int partsLayout, int fullHeight, int spare) {
    m_labelVisible = visible;
    m_partsLayout = partsLayout;
    m_fullHeight = fullHeight;
    m_spare = spare;
    // Cleared first: a second call must not leave the parts twice.
    m_parts.clear();
    QString part;
    for (const QChar c : text()) {
        if (c == QLatin1Char('\n') || c == QLatin1Char(':')) {
            m_parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    m_parts.push_back(part);
}

// Text comes first here, while CButtonST::SetColors takes the face first; both share one type, so
// swapped arguments still build.
void CCustomButtonST::SetColors(COLORREF text, COLORREF face) {
    m_textColor = text;
    m_faceColor = face;
    m_pictureBackground = face;
}

void CCustomButtonST::SetFaceOffsets(int innerTop, int innerLeft) {
    m_innerTop = innerTop;
    m_innerLeft = innerLeft;
}

void CCustomButtonST::SetFonts(const QFont* spare, const QFont* label) {
    m_spareFont = spare;
    m_labelFont = label;
}

void CCustomButtonST::SetIndicatorStyle() { SetLamp(1, 3, 2, 2, m_lampShape); }

void CCustomButtonST::SetArrow(int show, int direction) {
    m_arrow = show;
    m_arrowDirection = direction;
}

// Changes the image as well: transparent pixels turn black there and white in the mask. ANDing
// with white and ORing with black both leave a pixel as it was, so the face shows through.
QImage CCustomButtonST::CreateMask(QImage& image, COLORREF transparent) {
    image = image.convertToFormat(QImage::Format_RGB32);
    QImage mask(image.size(), QImage::Format_RGB32);
    if (mask.isNull()) return mask;
    const QRgb key = panelframe::ToQColor(transparent).rgb();
    for (int y = 0; y < image.height(); ++y) {
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        auto* maskLine = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to full on both sides, so the colours alone are compared.
            const bool clear = (pixels[x] | 0xFF000000u) == (key | 0xFF000000u);
            maskLine[x] = clear ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
            if (clear) pixels[x] = qRgb(0, 0, 0);
        }
    }
    return mask;
}

bool CCustomButtonST::LoadIconFile(const std::wstring& path, COLORREF transparent) {
    QImage image(QString::fromStdWString(path));
    // A failed load keeps the previous picture and mask.
    if (image.isNull()) return false;
    m_pictureMask = CreateMask(image, transparent);
    m_pictureImage = image;
    update();
    return true;
}

void CCustomButtonST::enterEvent(QEnterEvent* event) {
    if (m_flat && !m_hover) {
        m_hover = 1;
        update();
    }
    CButtonST::enterEvent(event);
}

void CCustomButtonST::leaveEvent(QEvent* event) {
    // Does not ask for m_flat, so the highlight goes even if the key stopped being flat under the
    // pointer.
    if (m_hover) {
        m_hover = 0;
        update();
    }
    CButtonST::leaveEvent(event);
}
