#pragma once
// CMainFrame: the main window. For now it holds the 3D view as its central
// widget and the three loader tasks; it restores and stores its placement
// and docking layout in the program's settings.
#include "loading/loader_tasks.h"

#include <platform/wintypes.h>

#include <QMainWindow>

class CDravenskView;

class CMainFrame : public QMainWindow {
public:
    explicit CMainFrame(const std::wstring& programFolder);
    ~CMainFrame() override;

    HWND Handle() const { return hWnd_; }
    CDravenskView* View() const { return view_; }
    LoaderThreads& Threads() { return loaderThreads_; }
    // Restores the stored placement and layout (when there are any).
    void RestoreLayout();

    // The frame's window messages: the clamp dialog's placement and file change.
    static LRESULT OnFrameMessage(UINT message, WPARAM wParam, LPARAM lParam);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    HWND hWnd_ = nullptr;
    LoaderThreads loaderThreads_;
    CDravenskView* view_;
};
