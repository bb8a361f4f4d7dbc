#include "tree_scene.h"

#include "scene_extras.h"
#include "screenshot.h"

#include "../modelgen/x_writer.h"

#include <engine/device_factory.h>
#include <engine/gl_device.h>
#include <engine/machine_model.h>
#include <engine/render_surface.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace engine_viewer {
namespace {

// Frames drawn by the redraw thread; the last one is read back there.
class CountedModel : public CMachineModel {
public:
    CountedModel(unsigned frames, SceneExtras& extras) : wanted_(frames), extras_(extras) {}

    void OnFrameMove(float seconds) override { extras_.frameMove(seconds); }
    void OnRender() override { extras_.render(*this); }

    void Render() override {
        CMachineModel::Render();
        if (IsDeviceLost() || done) return;
        auto* device = static_cast<GlDevice*>(GetDevice());
        if (drawn_ == 0) std::printf("renderer: %s\n", device->RendererName().c_str());
        std::printf("frame %u\n", ++drawn_);
        if (drawn_ == wanted_) {
            pixels = device->ReadPixels(&width, &height);
            done = true;
        }
    }

    std::atomic<bool> done{false};
    std::vector<std::uint32_t> pixels;  // written before done is set
    UINT width = 0;
    UINT height = 0;

private:
    const unsigned wanted_;
    unsigned drawn_ = 0;
    SceneExtras& extras_;
};

modelgen::Material colour(const char* name, float r, float g, float b) {
    return {name, {r, g, b, 1.0f}, 20.0f, {0.3f, 0.3f, 0.3f}, {0.0f, 0.0f, 0.0f}, {}};
}

bool writeBlock(const std::filesystem::path& file, const char* name, modelgen::Vec3 minimum, modelgen::Vec3 maximum,
                const modelgen::Material& material) {
    modelgen::XWriter x;
    x.BeginFrameAt(name, 0, 0, 0);
    x.AddMesh(std::string(name) + "Mesh", modelgen::Box(minimum, maximum), {material});
    x.EndFrame();
    std::ofstream out(file, std::ios::binary);
    out << x.Text();
    return static_cast<bool>(out.flush());
}

// A folder of its own for the generated models, removed at the end.
struct ModelFolder {
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("engine_viewer_tree_" + std::to_string(::getpid()));
    ModelFolder() { std::filesystem::create_directories(path); }
    ~ModelFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

HWND treeWindow() {
    static char tag;
    return reinterpret_cast<HWND>(&tag);
}

}  // namespace

int RunTreeScene(const Options& options) {
    ModelFolder folder;
    const auto machineFile = folder.path / "machine.x";
    const auto tableFile = folder.path / "table.x";
    if (!writeBlock(machineFile, "Machine", {-10, -8, -6}, {10, 0, 6}, colour("MachineGrey", 0.5f, 0.52f, 0.56f)) ||
        !writeBlock(tableFile, "Table", {-6, 0, -4}, {6, 3, 4}, colour("TableRed", 0.8f, 0.2f, 0.15f))) {
        std::fprintf(stderr, "engine_viewer: cannot write the models into %s\n", folder.path.c_str());
        return 1;
    }
    if (!RegisterOffscreenSurface(treeWindow(), options.width, options.height)) {
        std::fprintf(stderr, "engine_viewer: cannot register the surface\n");
        return 1;
    }
    int status = 0;
    {
        SceneExtras extras(options);
        CountedModel model(options.frames, extras);
        if (!model.CreateTheD3DDevice(treeWindow(), false)) {
            std::fprintf(stderr, "engine_viewer: no OpenGL 3.3 core device\n");
            UnregisterSurface(treeWindow());
            return 1;
        }
        // The host's way: a perspective main camera at its radius, an orthographic one last for 2D.
        model.CreateCamera(D3DXVECTOR3(0, 0, -50), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0), 1.0f, 3000.0f, false,
                           0, 0);
        model.CreateCamera(D3DXVECTOR3(0, 0, -100), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0), 1.0f, 3000.0f, true,
                           0, 0);
        model.m_Camera.SetRadius(0);
        extras.addLight(model, 20.0f);
        D3DLIGHT9 light;
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = D3DCOLORVALUE{1.0f, 1.0f, 1.0f, 1.0f};
        light.Ambient = D3DCOLORVALUE{0.3f, 0.3f, 0.3f, 1.0f};
        light.Direction = D3DXVECTOR3(0.3f, -0.6f, 1.0f);
        model.CreateLight(light);
        model.ShowFPS(true);
        model.CreateCoord(L"X", L"Y", L"Z");
        model.SetFPSPos();
        model.SetCoordPos(static_cast<int>(options.width) - 60, static_cast<int>(options.height) - 45, -100.0f);
        {
            std::lock_guard lock(*model.GetMutex());
            CMeshInfo* machine = model.InsertChildMesh(nullptr, machineFile.wstring().c_str(), L"machine", true, false);
            model.InsertChildMesh(machine, tableFile.wstring().c_str(), L"table", true, false);
            extras.setUp(model, D3DXVECTOR3(0, 3, 0), 10.0f);
        }
        model.StartEngine();
        // The redraw thread draws; a device that never draws ends the wait.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!model.done && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        model.QuitEngine();
        {
            std::lock_guard lock(*model.GetMutex());
            extras.release();
        }
        if (!model.done) {
            std::fprintf(stderr, "engine_viewer: the device cannot draw\n");
            status = 1;
        } else if (!options.screenshot.empty()) {
            std::string error;
            if (saveScreenshot(options.screenshot, model.pixels, model.width, model.height, error)) {
                std::printf("screenshot: %s\n", options.screenshot.c_str());
            } else {
                std::fprintf(stderr, "engine_viewer: %s\n", error.c_str());
                status = 1;
            }
        }
    }
    UnregisterSurface(treeWindow());
    return status;
}

}  // namespace engine_viewer
