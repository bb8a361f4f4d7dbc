#pragma once
// CDravenskView: the main frame's central widget. It holds the engine's
// render window, creates the 3D scene on it once shown, opens the loading
// dialog (WM_SCENE_LOAD) and, when it goes, stops the redraw thread and the
// controller's threads before anything they use is destroyed.
#include "loading/loader_tasks.h"
#include "view/render_wnd.h"

#include <platform/wintypes.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class RenderWindow;

// The box after a load that failed; what names the file that could not be loaded.
void ReportSceneLoadFailure(const std::wstring& what);

class CDravenskView : public QWidget {
public:
    CDravenskView(LoaderThreads* loaderThreads, QWidget* parent);
    ~CDravenskView() override;

    HWND Handle() const { return hWnd_; }
    RenderWindow* GetRenderWindow() const { return renderWindow_; }
    // Called once the loading dialog closed: whether the scene loaded.
    void SetOnSceneLoaded(std::function<void(bool)> callback) { onSceneLoaded_ = std::move(callback); }
    // Called, once the click's handling is over, with the screen position of
    // a right click in the render window.
    void SetContextMenuHandler(std::function<void(const QPoint&)> handler) { contextMenuHandler_ = std::move(handler); }
    // Stops the redraw thread and the controller's threads (once).
    void StopScene();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void InitialUpdate();
    void CreateSceneWhenExposed(int checksLeft);
    void LoadScene();
    void ForwardSize();

    LoaderThreads* loaderThreads_;
    HWND hWnd_ = nullptr;
    RenderWindow* renderWindow_;  // owned by its container
    QWidget* container_;
    std::unique_ptr<CRenderWnd> renderWnd_;
    bool updated_ = false;
    bool stopped_ = false;
    std::function<void(bool)> onSceneLoaded_;
    std::function<void(const QPoint&)> contextMenuHandler_;
};
