/*
 * Gives a Qt window the manners of a Win32 one: mouse, wheel and resize events become WM_
 * messages, measured in device pixels, and go through Deliver to a single replaceable handler. The
 * constructor binds a window handle and registers the window's services and drawing surface under
 * it, and the destructor takes these back. Capture is a flag kept beside Qt's mouse grab, and its
 * end is reported through LoseCapture.
 */
#include <engine/render_surface.h>
#include <engine/render_window.h>

#include "device/render_surface_registry.h"
#include "resources/engine_resources.h"

#include <platform/qt/mouse_messages.h>
#include <platform/qt/qt_dispatcher.h>

#include <QMouseEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Rounds to whole pixels: 801 at a ratio of 1.25 is 1001.25 and gives 1001. Negative sizes become
// 0 before the unsigned cast.
UINT deviceSize(int logical, qreal ratio) { return static_cast<UINT>(std::max(0L, std::lround(logical * ratio))); }

QCursor dragCursor() {
    const auto picture = engine::resources::LoadCursorPicture(engine::resources::kDragCursor);
    // Also taken when the picture has no valid hot spot, since loading then returns nothing.
    if (!picture) return QCursor(Qt::ClosedHandCursor);
    return QCursor(QPixmap::fromImage(picture->image), picture->hotX, picture->hotY);
}

}  // namespace

RenderWindow::RenderWindow(QWindow* parent) : QWindow(parent) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(engine::device::deviceSurfaceFormat());
    // The binding comes first because the registrations below need its handle. The callback holds
    // this, so it must be unbound before the window is gone.
    m_hWnd = platform::qt::bindWindow(this, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return Deliver(message, wParam, lParam);
    });
    RegisterWindowServices(m_hWnd, this);
    RegisterWindowSurface(m_hWnd, this, deviceSize(width(), devicePixelRatio()),
                          deviceSize(height(), devicePixelRatio()));
    QWindow::setCursor(*m_ClassCursor);
}

RenderWindow::~RenderWindow() {
    // Drops the grab without LoseCapture, so the handler gets no WM_CAPTURECHANGED from a window
    // being destroyed.
    if (m_bCaptured) setMouseGrabEnabled(false);
    UnregisterSurface(m_hWnd);
    UnregisterWindowServices(m_hWnd);
    platform::qt::unbindWindow(this);
}

void RenderWindow::SetMessageHandler(platform::MessageHandler handler) { m_Handler = std::move(handler); }

LRESULT RenderWindow::Deliver(UINT message, WPARAM wParam, LPARAM lParam) {
    // A copy: the handler may replace itself.
    const platform::MessageHandler handler = m_Handler;
    return handler ? handler(message, wParam, lParam) : 0;
}

HICON RenderWindow::MakeCursor(const QCursor& cursor) {
    // The handle is the cursor's address. Holding each cursor through its own pointer keeps that
    // address the same when the container grows.
    m_MadeCursors.push_back(std::make_unique<QCursor>(cursor));
    return reinterpret_cast<HICON>(m_MadeCursors.back().get());
}

void RenderWindow::SetCapture() {
    if (m_bCaptured) return;
    m_bCaptured = true;
    // Qt already keeps the mouse while a button is down; the grab only adds
    // the moves of a capture taken without one.
    setMouseGrabEnabled(true);
}

void RenderWindow::ReleaseCapture() {
    if (!m_bCaptured) return;
    setMouseGrabEnabled(false);
    // Dropping the grab may already have led here through the UngrabMouse event; the flag test in
    // LoseCapture then keeps the message from being sent twice.
    LoseCapture();
}

void RenderWindow::LoseCapture() {
    if (!m_bCaptured) return;
    // Cleared before the message goes out, so a handler that calls ReleaseCapture returns at once
    // and one that calls SetCapture can take the mouse again.
    m_bCaptured = false;
    Deliver(WM_CAPTURECHANGED, 0, 0);
}

void RenderWindow::SetCursor(StandardCursor cursor) {
    switch (cursor) {
        case StandardCursor::Arrow: QWindow::setCursor(Qt::ArrowCursor); break;
        case StandardCursor::SizeAll: QWindow::setCursor(Qt::SizeAllCursor); break;
        case StandardCursor::Drag: QWindow::setCursor(dragCursor()); break;
    }
}

// A null handle hides the cursor. Others are only compared with the addresses of cursors from
// MakeCursor, never dereferenced, so an unknown handle changes nothing.
void RenderWindow::SetCursor(HICON cursor) {
    if (!cursor) {
        QWindow::setCursor(Qt::BlankCursor);
        return;
    }
    const auto made = std::find_if(m_MadeCursors.begin(), m_MadeCursors.end(), [cursor](const auto& c) {
        return reinterpret_cast<HICON>(c.get()) == cursor;
    });
    if (made != m_MadeCursors.end()) QWindow::setCursor(**made);
}

// The point is relative to this window, not to the screen as in the Win32 function of that name,
// and in device pixels.
bool RenderWindow::GetCursorPos(POINT* point) const {
    if (!point) return false;
    *point = platform::qt::devicePoint(mapFromGlobal(QCursor::pos()).toPointF(), devicePixelRatio());
    return true;
}

RECT RenderWindow::GetClientRect() const {
    return RECT{0, 0, static_cast<LONG>(deviceSize(width(), devicePixelRatio())),
                static_cast<LONG>(deviceSize(height(), devicePixelRatio()))};
}

bool RenderWindow::event(QEvent* event) {
    // The system took the mouse away (another grab, a popup).
    if (event->type() == QEvent::UngrabMouse) LoseCapture();
    return QWindow::event(event);
}

void RenderWindow::DeliverMouse(UINT message, const QMouseEvent& event) {
    const POINT point = platform::qt::devicePoint(event.position(), devicePixelRatio());
    // Each coordinate is cut to 16 bits: x = -5, left of the window during a capture, travels as
    // 0xFFFB, so receivers must read the halves as signed.
    Deliver(message, platform::qt::keyStateFlags(event.buttons(), event.modifiers()),
            MAKELPARAM(point.x, point.y));
}

void RenderWindow::mousePressEvent(QMouseEvent* event) {
    // A button without a message yields 0 and is dropped.
    if (const UINT message = platform::qt::buttonMessage(event->button(), platform::qt::ButtonAction::Down))
        DeliverMouse(message, *event);
}

void RenderWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (const UINT message = platform::qt::buttonMessage(event->button(), platform::qt::ButtonAction::Up))
        DeliverMouse(message, *event);
}

void RenderWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (const UINT message = platform::qt::buttonMessage(event->button(), platform::qt::ButtonAction::DoubleClick))
        DeliverMouse(message, *event);
}

void RenderWindow::mouseMoveEvent(QMouseEvent* event) {
    // The class cursor comes back on every move, except during a capture,
    // unless the program cleared it to keep a cursor of its own.
    if (m_ClassCursor && !m_bCaptured) QWindow::setCursor(*m_ClassCursor);
    DeliverMouse(WM_MOUSEMOVE, *event);
}

void RenderWindow::wheelEvent(QWheelEvent* event) {
    // The delta travels in a signed 16-bit half of wParam, so larger values would wrap round and
    // could change direction.
    const int delta = std::clamp(event->angleDelta().y(), -32768, 32767);
    // Purely horizontal scrolling has no y part and sends nothing.
    if (delta == 0) return;
    // Like the system's wheel message, the point is in screen coordinates.
    const POINT point = platform::qt::devicePoint(event->globalPosition(), devicePixelRatio());
    Deliver(WM_MOUSEWHEEL,
            MAKEWPARAM(static_cast<int>(platform::qt::keyStateFlags(event->buttons(), event->modifiers())), delta),
            MAKELPARAM(point.x, point.y));
}

void RenderWindow::resizeEvent(QResizeEvent* event) {
    const UINT w = deviceSize(event->size().width(), devicePixelRatio());
    const UINT h = deviceSize(event->size().height(), devicePixelRatio());
    // Recorded before WM_SIZE is sent, so a handler that asks for the surface size already gets
    // the new one.
    SetSurfaceSize(m_hWnd, w, h);
    Deliver(WM_SIZE, 0, MAKELPARAM(static_cast<int>(w), static_cast<int>(h)));
}
