/*
 * Shows one model file in a real window and turns the outcome into an exit status. RunModelScene
 * exposes the window, creates the device on it, loads the model, places the camera from the loaded
 * mesh's own measurements and then starts the engine. After that either the event loop runs until
 * the last window closes, or the requested frames are awaited, the last is saved and the clicks
 * are sent. Inserting the node and setting up or releasing the extras happen under the model's
 * mutex.
 */
#include "model_scene.h"

#include "counted_model.h"

#include <engine/machine_mesh.h>
#include <engine/mesh_hierarchy.h>
#include <engine/render_window.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine_viewer {
namespace {

// Prints the name of the frame each left press picked.
class PickingModel : public CountedModel {
public:
    using CountedModel::CountedModel;

    // A null node, no picked frame and a frame without a name all print "none", so a press handled
    // here still yields a line. The flush lets a reader on a pipe see it at once.
    void OnObjectButtonDown(CMeshInfo* const node, POINT, const wchar_t*) override {
        const D3DXFRAME_EXTENDED* frame = node ? node->pPickedFrame : nullptr;
        std::printf("%s\n", frame && frame->Name ? frame->Name : "none");
        std::fflush(stdout);
    }
};

void processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }

// A press and a release of the left button, through the window as a person's would come.
void click(RenderWindow& window, std::pair<int, int> at) {
    // Clicks are given in back-buffer pixels but Qt positions are device-independent: at a ratio
    // of 2, (300, 200) becomes (150, 100).
    const qreal ratio = window.devicePixelRatio();
    const QPointF point(at.first / ratio, at.second / ratio);
    QMouseEvent press(QEvent::MouseButtonPress, point, window.mapToGlobal(point), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent delivers synchronously, so the press has been handled before the release is built.
    QCoreApplication::sendEvent(&window, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, window.mapToGlobal(point), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &release);
}

bool showAndWaitForExposure(RenderWindow& window, const Options& options) {
    window.setTitle(QStringLiteral("engine_viewer: ") + QString::fromStdString(options.model));
    const qreal ratio = window.devicePixelRatio();
    window.resize(static_cast<int>(options.width / ratio), static_cast<int>(options.height / ratio));
    window.show();
    // The limit keeps the tool from hanging where the window is never exposed; the caller then
    // reports failure.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!window.isExposed() && std::chrono::steady_clock::now() < limit) {
        processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return window.isExposed();
}

}  // namespace

int RunModelScene(const Options& options) {
    if (!std::filesystem::is_regular_file(options.model)) {
        std::fprintf(stderr, "engine_viewer: no model file %s\n", options.model.c_str());
        return 1;
    }
    // The window outlives the model, whose device draws into it.
    RenderWindow window;
    if (!showAndWaitForExposure(window, options)) {
        std::fprintf(stderr, "engine_viewer: the window was never shown\n");
        return 1;
    }
    SceneExtras extras(options);
    // options.frames defaults to 1, so framesGiven decides whether a count was really asked for;
    // otherwise 0 is passed.
    PickingModel model(options.framesGiven ? options.frames : 0, &extras);
    if (!model.CreateTheD3DDevice(window.Handle(), false)) {
        std::fprintf(stderr, "engine_viewer: no OpenGL 3.3 core device\n");
        return 1;
    }
    CMeshInfo* node = nullptr;
    {
        std::lock_guard lock(*model.GetMutex());
        node = model.InsertChildMesh(nullptr, std::filesystem::path(options.model).wstring().c_str(), L"model",
                                     true, false);
    }
    if (!node->pMesh) {
        std::fprintf(stderr, "engine_viewer: cannot load %s\n", options.model.c_str());
        return 1;
    }
    const D3DXVECTOR3 eye = node->pMesh->GetInitialCameraPosition();
    const D3DXVECTOR3 centre = node->pMesh->GetSphereCentre();
    const float radius = node->pMesh->GetSphereRadius();
    // The view aims at the y axis at the height of the mesh's centre. With centre.y 5 and radius
    // 10, the last argument is 25 and the fountain below springs from y 15.
    SetUpHostView(model, eye, D3DXVECTOR3(0, centre.y, 0), &extras, centre.y + 2.0f * radius);
    {
        std::lock_guard lock(*model.GetMutex());
        extras.setUp(model, D3DXVECTOR3(centre.x, centre.y + radius, centre.z), radius);
    }
    model.CanBeHL(5);
    model.HasMeshTip(1);
    const HWND handle = window.Handle();
    window.SetMessageHandler([&model, handle](UINT message, WPARAM wParam, LPARAM lParam) {
        return model.HandleMessages(handle, message, wParam, lParam);
    });
    model.StartEngine();

    int status = 0;
    if (!options.framesGiven) {
        QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, qGuiApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    } else if (!model.WaitForLastFrame(processEvents)) {
        status = 1;
    } else {
        status = model.SaveLastFrame(options);
        // The clicks follow the save, so nothing they change can reach the screenshot, and precede
        // QuitEngine.
        for (const auto& at : options.clicks) click(window, at);
    }
    model.QuitEngine();
    {
        std::lock_guard lock(*model.GetMutex());
        extras.release();
    }
    // The handler holds a reference to the model, which is destroyed before the window, so it must
    // be cleared here.
    window.SetMessageHandler(nullptr);
    return status;
}

}  // namespace engine_viewer
