#pragma once
// CCtrlStaticDisplay: a static that shows a bitmap (resource or .bmp file)
// or a decoded PNG picture, and a text. The owner attaches it after placing
// it (Attach), then gives it its picture. Each left click advances its click
// state (0, 1, ..., states - 1, 0) and posts WM_DISPLAY_CLICK (control id,
// new state) to the parent's window handle. A picture that cannot be decoded
// is reported once per control; the control then shows its text only. This
// class draws a bitmap and the text; CCtrlStaticKey draws the decoded
// picture. Fonts stay the owner's. GUI thread only.
#include "controls/mem_cdc.h"

#include <panelframe/png_image.h>
#include <platform/wintypes.h>

#include <QFont>
#include <QImage>
#include <QIODevice>
#include <QRect>
#include <QString>
#include <QWidget>

class CCtrlStaticDisplay : public QWidget {
public:
    explicit CCtrlStaticDisplay(QWidget* parent = nullptr);
    ~CCtrlStaticDisplay() override;

    // At least as high as a line of the font; the layout box becomes the
    // client rectangle.
    virtual void Attach();

    // A "BITMAP" resource of the plug-in becomes the bitmap (the decoded
    // picture is dropped), centred in the layout box.
    virtual void SetBitmapResource(UINT id, bool redraw);
    // Empty name: the bitmap is dropped. A name with ".bmp" loads the bitmap,
    // one with ".png" decodes the picture (either in any letter case). The
    // window takes the size of what it shows, centred in the layout box.
    virtual void SetPictureFile(const QString& fileName, bool redraw);
    // A "PNG" resource of the plug-in becomes the picture and the bitmap is
    // dropped; with resize the window and its layout box take the picture's
    // size.
    virtual void SetPictureResource(UINT id, bool redraw, bool resize);

    // The window text: kept and shown.
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }
    void SetBkColor(COLORREF colour);
    COLORREF BkColor() const { return m_backColor; }
    void SetTextColor(COLORREF colour) { m_textColor = colour; }
    // Not owned; null draws in the widget's font.
    void SetDisplayFont(const QFont* font) { m_font = font; }
    void SetClickStates(int states) { m_clickStates = states > 0 ? states : 1; }
    int ClickState() const { return m_clickState; }

    bool HasBitmap() const { return !m_bitmap.isNull(); }
    bool IsPictureLoaded() const { return m_pictureLoaded; }
    const QRect& LayoutBox() const { return m_layoutBox; }
    const QRect& PicturePlace() const { return m_place; }
    // How many times the control reported a picture it could not decode.
    int LoadFailureReports() const { return m_reports; }

    // What a paint shows, over the whole client area.
    virtual QImage Render() const;

protected:
    // The text in the text colour, vertically centred in rect from its left
    // edge plus offset, word-wrapped.
    virtual void DrawCaption(QPainter& painter, const QRect& rect, int leftOffset) const;
    // The DrawText flags of the caption.
    virtual UINT CaptionFormat(int leftOffset) const;
    // Decodes stream into the picture and sets the loaded flag; a failure
    // (but not a missing stream) is reported once per control.
    bool DecodePicture(QIODevice* stream);
    // The decoded stream becomes the picture and the bitmap is dropped; with
    // resize the window and its layout box take the picture's size.
    void TakePicture(QIODevice* stream, bool redraw, bool resize);
    // The bitmap, else the picture, centred in the layout box (neither: the
    // box itself).
    void PlaceContent();
    QFont DrawingFont() const { return m_font ? *m_font : font(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    QImage m_bitmap;
    CPngImage m_picture;
    bool m_pictureLoaded = false;
    bool m_pictureFailed = false;  // the last picture could not be decoded
    QRect m_layoutBox;
    QRect m_place;
    COLORREF m_backColor;
    COLORREF m_textColor;

private:
    void ReportUndecodable();

    const QFont* m_font = nullptr;
    QString m_text;
    int m_clickState = 0;
    int m_clickStates = 2;
    int m_reports = 0;
};
