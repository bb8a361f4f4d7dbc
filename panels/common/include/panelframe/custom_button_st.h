#pragma once
// CCustomButtonST: a skinned key of an operator panel. Press modes, repeat
// and lamp state behave as CButtonST's; the look differs: a face bitmap
// (released and pressed) that also fixes the key's size and outline, a
// picture loaded from a file and drawn through its transparency mask in the
// upper part, a label either whole (centred) or in parts (cut at line feeds
// and colons), a lamp, and optional arrow mark, caption box, frame and hover
// highlight. GUI thread only.
#include <panelframe/button_st.h>

#include <QStringList>

#include <string>

class CCustomButtonST : public CButtonST {
public:
    explicit CCustomButtonST(QWidget* parent = nullptr);

    // Loads the released and pressed faces ("BITMAP" resources); the key
    // takes the released face's size and its outline (the face's magenta
    // pixels are cut away). A missing face leaves the key as it was.
    void SetSkin(UINT released, UINT pressed, int fullHeight, COLORREF pictureBackground, COLORREF textColor);
    // The same with the faces given; for owners that draw their own.
    void SetSkinImages(const QImage& released, const QImage& pressed, int fullHeight, COLORREF pictureBackground,
                       COLORREF textColor);
    // Stores the flags and cuts the window text into the label parts at
    // every line feed and colon (the parts are replaced, not added to).
    void SetLabelLayout(int visible, int partsLayout, int fullHeight, int spare);
    void SetColors(COLORREF text, COLORREF face);
    void SetFaceOffsets(int innerTop, int innerLeft);
    // Not owned; null keeps the painter's font.
    void SetFonts(const QFont* spare, const QFont* label);
    // Loads a picture file (BMP or any format Qt reads); pixels of the
    // transparent colour let the face through. A file that cannot be read
    // leaves the picture as it was; false then.
    bool LoadIconFile(const std::wstring& path, COLORREF transparent);
    void SetFlat(int flat) { m_flat = flat; }
    void SetArrow(int show, int direction);
    // The lamp shown small in the key's corner: size 3, offsets 2 and 2,
    // its shape kept.
    void SetIndicatorStyle();
    void SetCaptionBox(int show) { m_captionBox = show; }
    void SetFrame(int show) { m_frame = show; }

    const QStringList& LabelParts() const { return m_parts; }
    bool HasPicture() const { return !m_pictureImage.isNull(); }
    bool HasSkin() const { return !m_faceBitmaps[0].isNull(); }
    bool IsHovered() const { return m_hover != 0; }

    // The picture with its transparent pixels black, and the mask: white
    // where the colour was transparent, black elsewhere.
    static QImage CreateMask(QImage& image, COLORREF transparent);

protected:
    void DrawItem(QPainter& dc, const RECT& item) override;
    virtual void DrawLabel(QPainter& dc, const QString& text, RECT rect);
    void DrawFrame(QPainter& dc, const RECT& rect) override;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void DrawPicture(QPainter& dc, const RECT& inner);
    void DrawLamp(QPainter& dc, const RECT& r);
    void DrawArrow(QPainter& dc, const RECT& r);
    void DrawCaptionBox(QPainter& dc, const RECT& r, const QString& text);

    int m_flat = 0;
    int m_fullHeight = 0;
    int m_partsLayout = 0;
    int m_spare = 1;
    int m_labelShiftX = 0;
    int m_labelShiftY = 0;
    int m_arrow = 0;
    int m_arrowDirection = -1;
    int m_captionBox = 0;
    int m_frame = 0;
    int m_hover = 0;
    const QFont* m_spareFont = nullptr;
    const QFont* m_labelFont = nullptr;
    QStringList m_parts;
};
