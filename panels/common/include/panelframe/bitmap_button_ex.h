#pragma once
// CBitmapButtonEx: a push button drawn from two pictures of the plug-in's
// "BITMAP" resources, one released and one pressed, on black. A press and
// release is one click (clicked()); a double click counts as a second press,
// so it shows the pressed picture until the release and clicks once more.
#include <platform/wintypes.h>

#include <QAbstractButton>
#include <QImage>

class CBitmapButtonEx : public QAbstractButton {
public:
    explicit CBitmapButtonEx(QWidget* parent = nullptr);

    // Nothing for a released id of 0; a pressed id of 0 keeps only the
    // released picture.
    void LoadBitmaps(UINT releasedId, UINT pressedId);
    // The button takes the released picture's size, keeps its place and shows.
    void SizeToContent();

    bool IsPressed() const { return isDown(); }
    // What a paint shows now.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_pictures[2];
};
