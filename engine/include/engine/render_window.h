#pragma once
// RenderWindow: the window the engine draws the 3D view into. A host embeds
// it in its widgets with QWidget::createWindowContainer, creates the scene's
// device on Handle() and sets a message handler, which then receives the
// window's input as the usual window messages: button presses, releases and
// double clicks with the MK_ flags and signed client coordinates, moves, the
// wheel (120 a notch), sizes and capture changes, all in device pixels.
// Messages posted or sent to Handle() reach the same handler.
//
// The window also serves the engine's message handling (window_services.h):
// mouse capture, the cursor shapes, keeping a cursor the program set, the
// cursor position and the client area.
//
// Lives on the GUI thread; the handler runs there. The devices created on
// the window must be released before it is destroyed.
#include <engine/engine_api.h>
#include <engine/window_services.h>

#include <platform/message.h>

#include <QCursor>
#include <QWindow>

#include <memory>
#include <optional>
#include <vector>

class ENGINE_API RenderWindow : public QWindow, public WindowServices {
public:
    explicit RenderWindow(QWindow* parent = nullptr);
    ~RenderWindow() override;
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    HWND Handle() const { return m_hWnd; }
    // Receives every message of the window; null drops them.
    void SetMessageHandler(platform::MessageHandler handler);

    // A handle for SetCursor(HICON), valid as long as the window lives.
    HICON MakeCursor(const QCursor& cursor);

    void SetCapture() override;
    void ReleaseCapture() override;
    bool HasCapture() const override { return m_bCaptured; }
    void SetCursor(StandardCursor cursor) override;
    // A handle this window did not make is ignored; null hides the cursor.
    void SetCursor(HICON cursor) override;
    void ClearClassCursor() override { m_ClassCursor.reset(); }
    bool GetCursorPos(POINT* point) const override;
    RECT GetClientRect() const override;

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    LRESULT Deliver(UINT message, WPARAM wParam, LPARAM lParam);
    void DeliverMouse(UINT message, const QMouseEvent& event);
    // Lost capture (released or taken by the system) tells the handler once.
    void LoseCapture();

    HWND m_hWnd = nullptr;
    platform::MessageHandler m_Handler;
    bool m_bCaptured = false;
    // Put back before every move outside a capture, until cleared.
    std::optional<QCursor> m_ClassCursor{QCursor(Qt::ArrowCursor)};
    std::vector<std::unique_ptr<QCursor>> m_MadeCursors;
};
