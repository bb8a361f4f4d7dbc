// Cutting a stock in real time: a 200 x 200 x 50 block (split 40, quality
// 0.1) machined 1 mm deep by a zig-zag with 8 mm step-over at 3000 mm/min,
// cut once per frame at 60 frames per second of a run at 20x speed, with a
// 10 mm flat and a 10 mm ball tool. The same frames are cut by a naive
// reference that evaluates the same vertex rule on every vertex of the fully
// refined grid. Figures:
//   realtime_factor   machining time / wall time of the cut (goal >= 20)
//   speedup_vs_naive  wall time of the reference / of the cut (goal >= 10)
//   bytes_per_vertex  heap held by the fully cut stock per grid vertex
//   bytes_per_tile    what a face holds beside its heights
//   identical         1 when both cut grids match bit for bit
// build/bin/stock_cut_bench
#include <controllor/machine_workpiece.h>
#include <engine/d3dx_math.h>

#include <benchmark/benchmark.h>

#include "heap_counter.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kFeed = 3000.0 / 60.0;       // mm per second of machining
constexpr double kFrameTime = 20.0 / 60.0;    // machining seconds per frame
constexpr double kDepth = 49.0;               // 1 mm below the top
constexpr double kStepOver = 8.0;
constexpr double kHalf = 100.0;

WORKPIECE_INFO Block() {
    WORKPIECE_INFO info;
    info.width = 200;
    info.height = 50;
    info.length = 200;
    info.splitCount = 40;
    info.quality = 0.1f;
    return info;
}

struct Tip {
    double x, y, z;
};

// The zig-zag's corners: along x, stepping over along z.
std::vector<Tip> Corners() {
    std::vector<Tip> corners;
    bool forward = true;
    for (double z = -kHalf; z <= kHalf + 1e-9; z += kStepOver) {
        corners.push_back({forward ? -kHalf : kHalf, kDepth, z});
        corners.push_back({forward ? kHalf : -kHalf, kDepth, z});
        forward = !forward;
    }
    return corners;
}

// The tip at each frame along the path; the last corner closes it.
std::vector<Tip> Frames(double& machiningSeconds) {
    const std::vector<Tip> corners = Corners();
    const double step = kFeed * kFrameTime;
    std::vector<Tip> frames{corners.front()};
    double length = 0.0, next = step;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Tip& a = corners[i - 1];
        const Tip& b = corners[i];
        const double segment = std::hypot(b.x - a.x, b.z - a.z);
        while (next <= length + segment) {
            const double t = (next - length) / segment;
            frames.push_back({a.x + t * (b.x - a.x), kDepth, a.z + t * (b.z - a.z)});
            next += step;
        }
        length += segment;
    }
    frames.push_back(corners.back());
    machiningSeconds = length / kFeed;
    return frames;
}

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_StockCut(benchmark::State& state) {
    const unsigned char toolType = static_cast<unsigned char>(state.range(0));
    double machining = 0.0;
    const std::vector<Tip> frames = Frames(machining);
    D3DXMATRIX toolMatrix;
    D3DXMatrixIdentity(&toolMatrix);

    for (auto _ : state) {
        // The cut, with the heap it holds counted.
        StockSharedState shared;
        heap_counter::Start();
        auto stock = std::make_unique<CWPCube>(shared);
        stock->Build(Block(), false);
        stock->SetCutter(toolType, nullptr, 5.0, 50.0, &toolMatrix);
        const auto cutStart = std::chrono::steady_clock::now();
        for (const Tip& tip : frames) stock->CutAt(tip.x, tip.y, tip.z);
        const double cutSeconds = Seconds(std::chrono::steady_clock::now() - cutStart);
        const std::size_t held = heap_counter::Current();
        heap_counter::Stop();

        // The reference: every vertex of the refined grid, every frame.
        StockSharedState referenceShared;
        CWPCube reference(referenceShared);
        reference.Build(Block(), false);
        reference.SetCutter(toolType, nullptr, 5.0, 50.0, &toolMatrix);
        for (const auto& face : reference.Faces()) face->Refine();
        const auto naiveStart = std::chrono::steady_clock::now();
        Tip from = frames.front();
        for (const Tip& tip : frames) {
            const CutterSweep sweep{from.x, from.y, from.z, tip.x, tip.y, tip.z, 5.0};
            for (const auto& face : reference.Faces()) face->CutEveryVertex(*referenceShared.strategy, sweep);
            from = tip;
        }
        const double naiveSeconds = Seconds(std::chrono::steady_clock::now() - naiveStart);

        std::size_t vertices = 0;
        bool identical = stock->Faces().size() == reference.Faces().size();
        for (std::size_t i = 0; identical && i < stock->Faces().size(); ++i) {
            const auto& a = stock->Faces()[i]->Heights();
            const auto& b = reference.Faces()[i]->Heights();
            identical = a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](float x, float y) {
                            return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y);
                        });
            vertices += a.size();
        }
        const double tiles = static_cast<double>(stock->Faces().size());
        state.counters["realtime_factor"] = machining / cutSeconds;
        state.counters["speedup_vs_naive"] = naiveSeconds / cutSeconds;
        state.counters["bytes_per_vertex"] = static_cast<double>(held) / static_cast<double>(vertices);
        state.counters["bytes_per_tile"] = (static_cast<double>(held) - 4.0 * static_cast<double>(vertices)) / tiles;
        state.counters["identical"] = identical ? 1 : 0;
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["vertices"] = static_cast<double>(vertices);
    }
}

}  // namespace

// 14 a flat end mill, 16 a ball-end mill.
BENCHMARK(BM_StockCut)->Arg(14)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
