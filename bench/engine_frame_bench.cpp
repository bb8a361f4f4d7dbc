// The engine's frame time on the OpenGL device, 800 x 600, drawing as fast
// as it can:
//   full       the machine (modelgen's dense machine, or --model FILE) with
//              shadow volumes, texts, axis triad, two panels, 500 particles
//   no_shadow  the same without shadow volumes
//   bare       the machine's uploaded meshes drawn with one fixed state and
//              nothing else: what the geometry costs without the engine
//   empty      clear, axis triad and texts
// Prints ms per frame of each, then no_shadow/bare (the engine's cost over
// the bare draws of the same geometry; goal <= 1.5) and full/empty.
// build/bin/engine_frame_bench [--model FILE] [benchmark options]
#include <engine/d3d_dialog.h>
#include <engine/d3dx_math.h>
#include <engine/gl_device.h>
#include <engine/machine_mesh.h>
#include <engine/machine_model.h>
#include <engine/mesh.h>
#include <engine/mesh_hierarchy.h>
#include <engine/particle_system.h>
#include <engine/render_surface.h>

#include <platform/paths.h>

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kWidth = 800, kHeight = 600;
// Used twice: as an argument to the particle system and as the number of warm-up updates in
// Bench::create(), 500 steps of 0.001 s or half a second in all.
constexpr int kParticles = 500;

// A file beside the program.
std::wstring besideProgram(const char* relative) { return (platform::programFolder() / relative).wstring(); }

// Slow sparks around the machine's top that live for the whole run.
class Sparks : public PSystem {
public:
    // The base part is built before top_ and scale_ hold values, so initParticle() may run only
    // once construction is complete. Acceleration, speeds and size are all multiples of scale,
    // which keeps the sparks in proportion to the loaded model.
    Sparks(RenderDevice* device, const D3DXVECTOR3& top, float scale)
        : PSystem(device, nullptr, besideProgram("coolant/sprinkler.fx"), L"SprinklerTech",
                  besideProgram("coolant/bolt.png"),
                  D3DXVECTOR3(0, -0.01f * scale, 0), AABB(), kParticles, 0.0f),
          top_(top),
          scale_(scale) {}
    // With a scale of 10 the sideways speed lies within 0.5 either way, the upward speed between 0
    // and 0.2, and the size is 0.2. The lifetime of a million seconds is more than eleven days,
    // longer than a run lasts.
    void initParticle(Particle& out) override {
        out.initialPos = top_;
        out.initialVelocity = D3DXVECTOR3(GetRandomFloat(-0.05f, 0.05f) * scale_, GetRandomFloat(0, 0.02f) * scale_,
                                          GetRandomFloat(-0.05f, 0.05f) * scale_);
        out.initialSize = 0.02f * scale_;
        out.initialTime = getTime();
        out.lifeTime = 1e6f;
        out.initialColor = 0xFFFFC040u;
    }

private:
    D3DXVECTOR3 top_;
    float scale_;
};

// Adds the sparks and panels to the model's own frame through its hooks. drawExtras gates all
// three hooks, so switching it off also stops the sparks' simulation, not just their drawing.
// particles stays null until Bench::create() fills it, hence the null tests.
class BenchModel : public CMachineModel {
public:
    void OnFrameMove(float seconds) override {
        if (particles && drawExtras) particles->update(seconds);
    }
    void OnRender() override {
        if (!particles || !drawExtras) return;
        _CAMERA& camera = GetCamera(0);
        particles->draw(camera.view, camera.projection, eye);
    }
    void OnRender2D() override {
        if (!drawExtras) return;
        for (auto& panel : panels) panel->Render();
    }

    std::unique_ptr<PSystem> particles;
    std::vector<std::unique_ptr<CD3DDialog>> panels;
    D3DXVECTOR3 eye;
    bool drawExtras = true;
};

struct MeshSubsets {
    Mesh* mesh;
    DWORD subsets;
};

// Siblings are walked by the loop and children by recursion, so call depth follows the depth of
// the tree and not its width; a null frame adds nothing. A mesh held by two containers is listed
// twice, and then counted and drawn twice.
void collectMeshes(const D3DXFRAME* frame, std::vector<MeshSubsets>& out) {
    for (; frame; frame = frame->pFrameSibling) {
        for (const D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer)
            if (c->MeshData.pMesh) out.push_back({c->MeshData.pMesh, c->NumMaterials});
        collectMeshes(frame->pFrameFirstChild, out);
    }
}

// The one scene every case draws from, made and drawn on the main thread.
struct Bench {
    // No window is created for this value: it is the key under which the offscreen surface is
    // registered, and the destructor must unregister the same one.
    HWND window = reinterpret_cast<HWND>(std::uintptr_t{0xBE7C});
    std::unique_ptr<BenchModel> owner = std::make_unique<BenchModel>();
    // Bound to the object that owner holds, so owner has to be declared first, and model must not
    // be used after owner.reset().
    BenchModel& model = *owner;
    GlDevice* device = nullptr;
    std::unique_ptr<RenderThreadScope> scope;
    std::vector<MeshSubsets> meshes;
    std::size_t triangles = 0;
    std::map<std::string, double> msPerFrame;

    // Builds the scene in order of dependence: surface, device, render scope, model file, then the
    // camera and light placed from the mesh, then texts, panels and sparks. A false return leaves
    // the later members empty, and the destructor's resets do nothing on those.
    bool create(const std::wstring& modelFile) {
        if (!RegisterOffscreenSurface(window, kWidth, kHeight) || !model.CreateTheD3DDevice(window, false))
            return false;
        device = static_cast<GlDevice*>(model.GetDevice());
        scope = std::make_unique<RenderThreadScope>(*device);
        if (!scope->ok()) return false;
        device->SetUncapped(true);
        CMeshInfo* node = model.InsertChildMesh(nullptr, modelFile.c_str(), L"machine", true, false);
        if (!node || !node->pMesh) return false;
        const D3DXVECTOR3& centre = node->pMesh->GetSphereCentre();
        const float radius = node->pMesh->GetSphereRadius();
        model.eye = node->pMesh->GetInitialCameraPosition();
        model.CreateCamera(model.eye, D3DXVECTOR3(0, centre.y, 0), D3DXVECTOR3(0, 1, 0), 1.0f, 3000.0f, false, 0, 0);
        // The light is placed by the model's size: a bounding sphere of radius 10 centred at
        // height 5 puts it at (10, 35, -10) with a range of 1000.
        D3DLIGHT9 light;
        light.Type = D3DLIGHT_POINT;
        light.Diffuse = D3DCOLORVALUE{1, 1, 1, 1};
        light.Position = D3DXVECTOR3(radius, centre.y + 3 * radius, -radius);
        light.Range = 100 * radius;
        light.Attenuation0 = 1.0f;
        model.CreateLight(light);
        model.SetPointLight();
        model.InitializeEffect(besideProgram("effect/shadowvolume.fx").c_str());
        if (!model.GetEffect()) return false;
        model.ShowFPS(true);
        model.HasMeshTip(2);
        model.SetText(L"DensePart_0_0");
        model.CreateCoord(L"X", L"Y", L"Z");
        model.SetFPSPos();
        model.SetCoordPos(static_cast<int>(kWidth) - 60, static_cast<int>(kHeight) - 45, -100.0f);
        for (int i = 0; i < 2; ++i) {
            auto panel = std::make_unique<CD3DDialog>();
            panel->Create(device, nullptr);
            panel->InitVerBuf(D3DDLG_CAPTION);
            panel->SetWindowPos(20 + 260 * i, 20, 240, 160);
            panel->SetCaption(i == 0 ? L"Position" : L"Program");
            model.panels.push_back(std::move(panel));
        }
        model.particles = std::make_unique<Sparks>(device, D3DXVECTOR3(0, centre.y + radius * 0.5f, 0), radius);
        model.particles->Start();
        for (int i = 0; i < kParticles; ++i) model.particles->update(0.001f);
        model.ResetDevice();  // far plane, projection and shadow meshes
        collectMeshes(node->pMesh->GetFrame(), meshes);
        for (const auto& m : meshes) triangles += m.mesh->GetNumFaces();
        return true;
    }

    // The step is a fixed 1/60 s whatever the real frame time, so a fast and a slow renderer
    // simulate the same motion per frame. bareFrame() ends with the same Finish() call, which
    // keeps the two figures comparable.
    void modelFrame() {
        model.FrameMove(1.0f / 60.0f);
        model.Render();
        device->Finish();
    }

    // The same meshes, every subset, at one fixed state: no tree, no effect.
    void bareFrame() {
        device->BeginScene();
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0x2D32AA, 1.0f, 0);
        _CAMERA& camera = model.GetCamera(0);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        // One identity world matrix serves all meshes: the frames' own matrices are not applied,
        // so parts appear in their mesh coordinates. The picture differs from the model's, but the
        // same geometry is submitted.
        device->SetTransform(D3DTS_WORLD, &identity);
        device->SetTransform(D3DTS_VIEW, &camera.view);
        device->SetTransform(D3DTS_PROJECTION, &camera.projection);
        device->SetTexture(0, nullptr);
        for (const auto& m : meshes)
            for (DWORD subset = 0; subset < m.subsets; ++subset) device->DrawMeshSubset(m.mesh, subset);
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        device->Finish();
    }

    // Undoes create() backwards. Sparks and panels were given the raw device pointer, so they go
    // before the model that supplied the device, and the surface is unregistered last.
    ~Bench() {
        scope.reset();
        model.particles.reset();
        model.panels.clear();
        owner.reset();
        UnregisterSurface(window);
    }
};

// Benchmark functions receive only their state, so they reach the scene through this pointer.
// main() sets it before any case runs, and it is not valid once main() has released the scene.
Bench* g_bench = nullptr;

// Times the loop with its own clock, started after the warm-up frames, and stores the mean: 2000
// ms over 400 frames gives 5.0. The library may call a case several times with growing iteration
// counts; each call overwrites the entry, so the last one is what main() prints.
template <typename Frame>
void measure(benchmark::State& state, const char* name, Frame frame) {
    // Uploads and first-use shader compilation stay out of the figure.
    for (int i = 0; i < 5; ++i) frame();
    const auto start = std::chrono::steady_clock::now();
    std::int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g_bench->msPerFrame[name] = frames ? ms / static_cast<double>(frames) : 0.0;
    state.counters["ms_per_frame"] = g_bench->msPerFrame[name];
    state.counters["triangles"] = static_cast<double>(g_bench->triangles);
}

// The switches stay set on the shared scene from one case to the next, so a case that draws
// through modelFrame() must set all three. BM_Bare need not, because bareFrame() never calls the
// model's Render().
void setCase(bool model, bool shadows, bool extras) {
    g_bench->model.RenderModel(model);
    g_bench->model.ShowShadowVolume(shadows);
    g_bench->model.drawExtras = extras;
}

void BM_Full(benchmark::State& state) {
    setCase(true, true, true);
    measure(state, "full", [] { g_bench->modelFrame(); });
}

void BM_NoShadow(benchmark::State& state) {
    setCase(true, false, true);
    measure(state, "no_shadow", [] { g_bench->modelFrame(); });
}

void BM_Bare(benchmark::State& state) { measure(state, "bare", [] { g_bench->bareFrame(); }); }

void BM_Empty(benchmark::State& state) {
    setCase(false, false, false);
    measure(state, "empty", [] { g_bench->modelFrame(); });
}

// With UseRealTime() the library judges the two-second minimum by wall time; CPU time would leave
// out the time a frame spends waiting.
BENCHMARK(BM_Full)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_NoShadow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Bare)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_Empty)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// A case left out by a benchmark filter has no entry, so its ratio is skipped instead of being
// printed from a missing figure. With 6 ms over 4 ms it prints 1.50.
void printRatio(const char* label, const char* over, const char* under) {
    const auto& ms = g_bench->msPerFrame;
    if (ms.count(over) && ms.count(under) && ms.at(under) > 0.0)
        std::printf("%s: %.2f\n", label, ms.at(over) / ms.at(under));
}

}  // namespace

int main(int argc, char** argv) {
    std::wstring modelFile = std::filesystem::path(NCSIM_BENCH_MODEL).wstring();
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        // The option and its value are taken out here so that the benchmark library sees only its
        // own arguments. If the option is repeated the last value wins; without a value after it,
        // it is passed on like any other argument.
        if (std::strcmp(argv[i], "--model") == 0 && i + 1 < argc) {
            modelFile = std::filesystem::path(argv[++i]).wstring();
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    // The application stays to the end: its display keeps the GL driver loaded.
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
    benchmark::Initialize(&restCount, rest.data());
    auto owned = std::make_unique<Bench>();
    Bench& bench = *owned;
    g_bench = &bench;
    if (!bench.create(modelFile)) {
        std::fprintf(stderr, "engine_frame_bench: cannot set up the scene (OpenGL 3.3, %ls)\n", modelFile.c_str());
        return 1;
    }
    std::printf("renderer: %s, triangles: %zu, meshes: %zu\n", bench.device->RendererName().c_str(),
                bench.triangles, bench.meshes.size());
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& [name, ms] : bench.msPerFrame) std::printf("%s: %.3f ms per frame\n", name.c_str(), ms);
    // The letters in the labels follow the order of registration: a is full, b no_shadow, c bare
    // and d empty.
    printRatio("no_shadow/bare (b/c, goal <= 1.5)", "no_shadow", "bare");
    printRatio("full/empty (a/d)", "full", "empty");
    benchmark::Shutdown();
    // Before the application's statics go: the scene's GL context needs them.
    owned.reset();
    return 0;
}
