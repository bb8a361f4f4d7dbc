#pragma once
// CStaticEx: a control that draws into its own back buffer and shows it
// whole on every paint. The buffer follows the control's size however the
// control is placed (SetWindowPos, setGeometry, a layout): it is rebuilt,
// cleared to black, when SetWindowPos sizes the control and whenever it is
// asked for, painted or resized at another size; after a rebuild that a
// resize or paint made, OnBufferRebuilt lets the derived control draw its
// content again. Derived classes draw into GetMemDC(). GUI thread only.
#include <platform/wintypes.h>

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QWidget>

class CStaticEx : public QWidget {
public:
    explicit CStaticEx(QWidget* parent = nullptr);
    ~CStaticEx() override;

    // Rebuilds the back buffer for the new size, then moves, sizes and shows
    // the control as flags say (window_pos.h). Always TRUE.
    BOOL SetWindowPos(int x, int y, int cx, int cy, UINT flags);
    // The back buffer, of the control's size.
    QImage* GetMemDC();
    // The back buffer as it stands: a null image until it was first built.
    const QImage& BackBuffer() const { return m_buffer; }
    // Copies the back buffer at (0, 0).
    void PaintBuffer(QPainter& painter) const;

protected:
    // The client rectangle the back buffer is built for (the control's).
    const QRect& ClientRect() const;
    // The buffer was rebuilt, blank, for a new size.
    virtual void OnBufferRebuilt() {}
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RebuildBuffer(const QRect& client) const;
    // Rebuilds the buffer when the control's size is not the buffer's; true
    // when it did.
    bool FollowSize() const;

    mutable QImage m_buffer;
    COLORREF m_clearColor = RGB(0, 0, 0);
    mutable QRect m_client;
    mutable bool m_built = false;
};
