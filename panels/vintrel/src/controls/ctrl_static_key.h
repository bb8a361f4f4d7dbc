#pragma once
// CCtrlStaticKey: a key lamp of the operator panel. It shows a decoded PNG
// picture with alpha (the Vintrel lamps: a 6 x 6 picture on the panel's
// colour), or a bitmap in a framed box, or an empty framed box, with its
// text. Its state (0, 1 or 2) chooses the face, frame and text colours. A
// lamp given its unlit and lit pictures is switched with SetLit.
// GUI thread only.
#include "controls/ctrl_static_display.h"

class CCtrlStaticKey : public CCtrlStaticDisplay {
public:
    explicit CCtrlStaticKey(QWidget* parent = nullptr);

    // Like the base, and a bitmap already set centres the layout box.
    void Attach() override;
    // These three put the state back to 0 first (face colour black; the
    // background colour for a picture file).
    void SetBitmapResource(UINT id, bool redraw) override;
    void SetPictureFile(const QString& fileName, bool redraw) override;
    void SetPictureResource(UINT id, bool redraw, bool resize) override;
    // An opened PNG stream (still the caller's) becomes the picture; null
    // leaves no picture.
    void SetPicture(QIODevice* stream, bool redraw = true, bool resize = true);

    // State 0, 1 or 2 (another value counts as 0) with the given face colour.
    void SetStateBrushes(int state, COLORREF colour);
    int State() const { return m_state; }
    COLORREF FaceColor() const { return m_faceColor; }
    COLORREF FrameColor() const { return m_frameColor; }
    COLORREF StateTextColor() const { return m_textColor; }
    // Faces of states 0/1 and of state 2, tiled; used only when both are set.
    void SetPatterns(const QImage& normal, const QImage& state2);
    // 0 the text beside the bitmap, 1 in the lower half of the box.
    void SetTextPlacement(int placement) { m_textPlacement = placement; }

    // The lamp's two pictures (streams stay the caller's); SetLit shows one.
    void SetLampPictures(QIODevice* unlit, QIODevice* lit);
    void SetLit(bool lit);
    bool IsLit() const { return m_lit; }
    bool HasPicture() const { return m_pictureLoaded; }

    QImage Render() const override;

protected:
    UINT CaptionFormat(int leftOffset) const override;

private:
    bool HasPatterns() const { return !m_normalPattern.isNull() && !m_state2Pattern.isNull(); }
    void DrawBox(QPainter& painter, const QRect& box) const;

    QImage m_normalPattern;
    QImage m_state2Pattern;
    int m_state = 0;
    int m_textPlacement = 0;
    COLORREF m_faceColor = 0;
    COLORREF m_frameColor;
    QIODevice* m_unlit = nullptr;
    QIODevice* m_litPicture = nullptr;
    bool m_lit = false;
};
