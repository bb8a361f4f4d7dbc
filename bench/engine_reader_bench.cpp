// Reading outside files that lie or are large: effect files of many
// parameters, and the hostile .x files (declared counts far beyond their
// bytes, 100,000 nested frames). Each reports the time per read and, in a
// build without AddressSanitizer, the heap peak of one read in bytes.
// build/bin/engine_reader_bench
#include "heap_counter.h"

#include "effect/effect_file.h"
#include "model/x_scene.h"

#include <engine/mesh_hierarchy.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Each parameter gets a name of its own, p0, p1 and so on, and the technique stays the same, so
// the text grows in step with the count alone.
std::string EffectText(int parameters) {
    std::string text;
    for (int i = 0; i < parameters; ++i) text += "parameter vec4 p" + std::to_string(i) + "\n";
    return text + "technique T\n pass P\n  vertex\n  void main() {}\n  end\n  fragment\n  void main() {}\n  end\n end\nend\n";
}

void BM_EffectParameters(benchmark::State& state) {
    const std::string text = EffectText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh description for each pass keeps results from piling up; its destruction falls
        // inside the timed loop too.
        engine::effect::EffectDescription description;
        benchmark::DoNotOptimize(engine::effect::ParseEffectText(text, &description, nullptr));
    }
    // Complexity() fits the times against this number: from 1000 to 10000 parameters, linear work
    // takes about 10 times as long and quadratic work about 100 times.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EffectParameters)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The braces balance and the innermost frame holds a plain one-triangle mesh, so depth is the only
// unusual thing about the text.
std::string NestedFrames(int depth) {
    std::string text = "xof 0303txt 0032\n";
    for (int i = 0; i < depth; ++i) text += "Frame F" + std::to_string(i) + " {\n";
    text += "Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n";
    for (int i = 0; i < depth; ++i) text += "}\n";
    return text;
}

// Case 1 declares two billion vertices and gives two, case 2 has its three vertices but gives one
// face of those declared, and the last declares the largest 32-bit count of weights and gives
// three.
std::string Hostile(int which) {
    switch (which) {
    case 0: return NestedFrames(100000);
    case 1: return "xof 0303txt 0032\nFrame F {\n Mesh M {\n  2000000000;\n  0.0;0.0;0.0;,\n  1.0;0.0;0.0;;\n }\n}\n";
    case 2:
        return "xof 0303txt 0032\nFrame F {\n Mesh M {\n  3;\n  0;0;0;,\n  1;0;0;,\n  0;1;0;;\n  536870912;\n  3;0,1,2;;\n "
               "}\n}\n";
    default:
        return "xof 0303txt 0032\nFrame F { Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;\n SkinWeights { \"B\"; "
               "4294967295; 0,1,2; 1.0,1.0,1.0; 1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } } }\n";
    }
}

// Refused in every case; the figure is what the refusal costs.
void BM_HostileX(benchmark::State& state) {
    // Built before counting starts, so the peak leaves out the input text itself. Counting
    // restarts on each pass, and the figure reported is that of the last one.
    const std::string bytes = Hostile(static_cast<int>(state.range(0)));
    CMeshHierarchy hierarchy;
    std::size_t peak = 0;
    for (auto _ : state) {
        heap_counter::Start();
        D3DXFRAME* root = nullptr;
        std::string reason;
        const HRESULT result = engine::model::LoadXSceneFromBytes(bytes, "/nonexistent", &hierarchy, nullptr, &root,
                                                                  nullptr, nullptr, &reason);
        peak = heap_counter::Peak();
        heap_counter::Stop();
        if (result == S_OK) state.SkipWithError("a hostile file was accepted");
    }
    state.counters["heap_peak_bytes"] = static_cast<double>(peak);
    state.SetLabel(state.range(0) == 0 ? "100,000 nested frames"
                   : state.range(0) == 1 ? "2e9 vertices declared"
                   : state.range(0) == 2 ? "536,870,912 faces declared"
                                         : "4294967295 skin weights declared");
}
// Both ends are included, so the range has to match the cases in Hostile() and the labels above.
BENCHMARK(BM_HostileX)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
