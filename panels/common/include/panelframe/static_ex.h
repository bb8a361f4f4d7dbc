#pragma once
// CStaticEx: a control that draws into its own back buffer and shows it
// whole on every paint. The buffer exists from the first SetWindowPos, which
// sizes it to the control (with SWP_NOSIZE to the current size), cleared to
// black. Derived classes draw into GetMemDC(). GUI thread only.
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
    // The back buffer; a null image until the first SetWindowPos.
    QImage* GetMemDC() { return &m_buffer; }
    const QImage& BackBuffer() const { return m_buffer; }
    // Copies the back buffer at (0, 0).
    void PaintBuffer(QPainter& painter) const;

protected:
    const QRect& ClientRect() const { return m_client; }
    void paintEvent(QPaintEvent* event) override;

private:
    void RebuildBuffer(const QRect& client);

    QImage m_buffer;
    COLORREF m_clearColor = RGB(0, 0, 0);
    QRect m_client;
};
