#pragma once
// A picture on the operator panel (a knob or a lamp): shows one of the
// plug-in's "BITMAP" resources at its own size and takes that size when the
// picture is set. It lets the mouse through to the panel, which decides what
// a click on a knob means. GUI thread only.
#include <platform/wintypes.h>

#include <QImage>
#include <QWidget>

class PictureStatic : public QWidget {
public:
    explicit PictureStatic(QWidget* parent = nullptr);

    // Shows picture (resource id: which one it is); a null picture keeps the
    // control's size and shows nothing.
    void SetBitmap(const QImage& picture, UINT id);
    UINT BitmapId() const { return m_id; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
    UINT m_id = 0;
};

// The plug-in's "BITMAP" resource id, or a null picture when it has none.
QImage LoadPanelBitmap(UINT id);
