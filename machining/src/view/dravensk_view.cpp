/*
 * Hosts the render window in a Qt widget and carries the 3D scene from the first show to shutdown.
 * The first show event queues InitialUpdate, which gives the scene its window and folder and
 * starts polling for exposure. Once the scene is created, a posted WM_SCENE_LOAD leads to
 * LoadScene with its modal dialog, and the outcome goes to the scene-loaded callback. The scene
 * must be set before the constructor runs, because the render window's message handler keeps the
 * pointer it is given there.
 */
#include "view/dravensk_view.h"

#include "app/shell_messages.h"
#include "controller/controller_link.h"
#include "loading/dialog_progress.h"
#include "scene/derived_machine_model.h"

#include <engine/render_window.h>
#include <platform/message.h>
#include <platform/notifier.h>
#include <platform/qt/qt_dispatcher.h>

#include <QContextMenuEvent>
#include <QTimer>

namespace {

// The 24 steps of the machine build plus the first and last step of the load.
constexpr int kLoadSteps = 26;
constexpr int kExposureChecks = 1000;  // 10 s

}  // namespace

void ReportSceneLoadFailure(const std::wstring& what) {
    std::wstring text = Controller().LanguageText(L"APP_LOAD_FAILED");
    if (!what.empty()) text += L"\n" + what;
    platform::messageBox(text, Controller().LanguageText(L"APP_TITLE"), platform::BoxButtons::Ok,
                         platform::BoxIcon::Error);
}

CDravenskView::CDravenskView(LoaderThreads* loaderThreads, QWidget* parent)
    : QWidget(parent), loaderThreads_(loaderThreads), renderWindow_(new RenderWindow) {
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(64, 64, 64));
    setPalette(palette);
    container_ = QWidget::createWindowContainer(renderWindow_, this);
    container_->hide();
    renderWnd_ = std::make_unique<CRenderWnd>(renderWindow_->Handle(), TheScene());
    renderWnd_->SetOnRightClick([this](int x, int y) {
        // The click comes in device pixels while Qt maps logical ones: at a ratio of 2, (200, 100)
        // becomes (100, 50).
        const QPoint global = renderWindow_->mapToGlobal(QPoint(x, y) / renderWindow_->devicePixelRatio());
        // With this as its context, the timer does not fire once the view is gone.
        QTimer::singleShot(0, this, [this, global] {
            if (contextMenuHandler_) contextMenuHandler_(global);
        });
    });
    renderWindow_->SetMessageHandler([this](UINT message, WPARAM wParam, LPARAM lParam) {
        return renderWnd_->WindowProc(message, wParam, lParam);
    });
    hWnd_ = platform::qt::bindWindow(this, [this](UINT message, WPARAM wParam, LPARAM lParam) {
        return OnMessage(message, wParam, lParam);
    });
}

CDravenskView::~CDravenskView() {
    StopScene();
    platform::qt::unbindWindow(this);
}

void CDravenskView::StopScene() {
    if (stopped_) return;
    // Set first, so the destructor's call does nothing after an earlier one. The message handler
    // is cleared next because it uses renderWnd_, which is destroyed before the render window.
    stopped_ = true;
    renderWindow_->SetMessageHandler(nullptr);
    if (CDerivedMachineModel* scene = TheScene()) scene->QuitEngine();
    Controller().QuitControllerThreads();
}

void CDravenskView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (updated_) return;
    updated_ = true;
    // After the frame has its final size.
    QTimer::singleShot(0, this, [this] { InitialUpdate(); });
}

void CDravenskView::InitialUpdate() {
    CDerivedMachineModel* scene = TheScene();
    if (!scene) return;
    scene->viewWindow = hWnd_;
    scene->programFolder = Controller().ProgramFolder();
    container_->setGeometry(rect());
    container_->show();
    CreateSceneWhenExposed(kExposureChecks);
}

// Polls every 10 ms; when the checks run out it tries to create the scene even though the window
// is still not exposed.
void CDravenskView::CreateSceneWhenExposed(int checksLeft) {
    // The device needs a window the system has shown.
    if (!renderWindow_->isExposed() && checksLeft > 0) {
        QTimer::singleShot(10, this, [this, checksLeft] { CreateSceneWhenExposed(checksLeft - 1); });
        return;
    }
    CDerivedMachineModel* scene = TheScene();
    // The tool panel's tab shows the hand; the load runs after this.
    if (scene) scene->handCursor = renderWindow_->MakeCursor(QCursor(Qt::PointingHandCursor));
    // A failure here reaches only the callback; the message box belongs to a failed load.
    if (scene && scene->CreateScene(renderWindow_->Handle(), false))
        platform::PostMessage(hWnd_, WM_SCENE_LOAD, 0, 0);
    else if (onSceneLoaded_)
        onSceneLoaded_(false);
}

void CDravenskView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ForwardSize();
}

void CDravenskView::ForwardSize() {
    container_->setGeometry(rect());
    // Qt sizes are logical, but the posted size is in device pixels: 800 x 600 at a ratio of 1.5
    // goes out as 1200 x 900.
    const qreal ratio = devicePixelRatioF();
    platform::PostMessage(renderWindow_->Handle(), WM_SIZE, SIZE_RESTORED,
                          MAKELPARAM(static_cast<int>(width() * ratio), static_cast<int>(height() * ratio)));
}

void CDravenskView::contextMenuEvent(QContextMenuEvent* event) { event->accept(); }

LRESULT CDravenskView::OnMessage(UINT message, WPARAM, LPARAM) {
    switch (message) {
    case WM_SCENE_LOAD:
        LoadScene();
        return 0;
    case WM_SIZE:
        ForwardSize();
        container_->show();
        return 0;
    default:
        return 0;
    }
}

void CDravenskView::LoadScene() {
    CDerivedMachineModel* scene = TheScene();
    {
        // The block destroys the dialog before the failure box or the callback runs. What exec
        // returns is not used; sceneLoaded decides.
        CDialogProgress dialog(loaderThreads_, CDialogProgress::kSceneLoading, this);
        dialog.SetRange(0, kLoadSteps);
        dialog.exec();
    }
    const bool loaded = scene && scene->sceneLoaded.load();
    if (!loaded) ReportSceneLoadFailure(scene ? scene->LoadFailure() : std::wstring());
    if (onSceneLoaded_) onSceneLoaded_(loaded);
}
