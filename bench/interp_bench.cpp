// Throughput of the interpreter's three passes (parse, path build, replay)
// over generated programs, in blocks per second, and the memory a parse
// result holds per block.
//
//   interp_bench [benchmark flags]
//   interp_bench --benchmark_filter=first_parse   the cold figure alone
//   interp_bench --write-programs <folder>   writes the programs as .nc files
//                                            (to run other interpreters on)
//   interp_bench --write-straight <blocks> <file>   writes a loop-free
//                                            program of that many feed lines
#include "heap_counter.h"
#include "interp_programs.h"

#include "block/block.h"
#include "data/data_tables.h"
#include "lan_text.h"
#include "library.h"
#include "program/program.h"
#include "rules/rule_tables.h"
#include "storage/parse_arena.h"

#include <benchmark/benchmark.h>
#include <platform/codec.h>
#include <platform/paths.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kContourBlocks = 55000;

struct BenchProgram {
    const char* name;
    std::wstring text;
};

const BenchProgram& Contour() {
    static const BenchProgram p{"contour", platform::utf8ToWide(interp_bench::ContourProgram(kContourBlocks))};
    return p;
}
const BenchProgram& StraightLines() {
    static const BenchProgram p{"straight_lines", platform::utf8ToWide(interp_bench::StraightProgram(kContourBlocks))};
    return p;
}
const BenchProgram& MacroLoops() {
    static const BenchProgram p{"macro_loops", platform::utf8ToWide(interp_bench::MacroLoopProgram(100, 100))};
    return p;
}
const BenchProgram& CannedCycles() {
    static const BenchProgram p{"canned_cycles", platform::utf8ToWide(interp_bench::CannedCycleProgram(5000))};
    return p;
}

// Motion reports the replay sent, so that a replay cut short shows.
std::size_t g_motionReports = 0;

int AcceptMotion(int*, int*, short*, double*, double*, double*, double*, double*, double*, double*, double*,
                 double*, double*, double*, double*, double*) {
    ++g_motionReports;
    return 1;
}

void IgnoreError(const wchar_t*, int*, int*, const wchar_t*) {}

void AnswerOffset(unsigned char*, double* x, double* y, double* z) {
    *x = 0.0;
    *y = 0.0;
    *z = 100.0;
}

// The shipped rules and texts of the build's program folder, and data tables
// in a folder of the run's own.
class Environment {
public:
    Environment() {
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        lomdrak::SetLanStringSource(1, std::filesystem::path(NCSIM_BIN_DIR).wstring());
        lomdrak::SwitchRuleTables(L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
        char pattern[] = "/tmp/interp-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        folder_ = pattern;
        lomdrak::dataTables().Switch(folder_.wstring(), L"bench");
        auto& library = lomdrak::Library();
        library.motion = &AcceptMotion;
        library.error = &IgnoreError;
        library.offset = &AnswerOffset;
    }
    ~Environment() {
        lomdrak::dataTables().Release();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::unique_ptr<CGCProgramPath> Parse(const BenchProgram& program) const {
        auto result = std::make_unique<CGCProgramPath>(lomdrak::CurrentRuleTables(), folder_.wstring(), L"O0001");
        result->SetDataTables(lomdrak::dataTables().Current());
        result->ParseText(0, program.text.c_str(), VECTOR3D{});
        return result;
    }

private:
    std::filesystem::path folder_;
};

Environment& Env() {
    static Environment environment;
    return environment;
}

std::size_t PathEntries(CGCProgramPath& program) { return program.PathList().size(); }

void SetBlockCounters(benchmark::State& state, std::size_t blocks) {
    state.counters["blocks"] = static_cast<double>(blocks);
    state.counters["blocks_per_s"] =
        benchmark::Counter(static_cast<double>(blocks), benchmark::Counter::kIsIterationInvariantRate);
}

// Parse: the parse result is deleted outside the timing, as the library
// deletes it on a thread of its own.
void Parse(benchmark::State& state, const BenchProgram& program) {
    std::size_t blocks = 0;
    for (auto _ : state) {
        auto result = Env().Parse(program);
        blocks = result->Blocks().size();
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    SetBlockCounters(state, blocks);
}

// The memory of one parse and path build, counted allocation by allocation
// (which costs time, so it is kept out of the timed passes): what the parse
// result holds per block, the parse's peak, allocations per block and what
// the path build adds at its peak.
void Memory(benchmark::State& state, const BenchProgram& program) {
    std::size_t blocks = 0;
    for (auto _ : state) {
        // The parse's own storage comes in chunks the heap counter does not
        // see: their whole mapped size counts, used or not.
        const std::size_t arenaBefore = ParseArena::MappedBytes();
        heap_counter::Start();
        auto result = Env().Parse(program);
        const std::size_t arenaHeld = ParseArena::MappedBytes() - arenaBefore;
        const std::size_t heapHeld = heap_counter::Current();
        const std::size_t held = heapHeld + arenaHeld;
        const std::size_t parsePeak = heap_counter::Peak() + arenaHeld;
        const std::size_t allocations = heap_counter::Allocations();
        heap_counter::ResetPeak();
        result->BuildPath();
        const std::size_t pathPeak = heap_counter::Peak() - heapHeld + (ParseArena::MappedBytes() - arenaBefore - arenaHeld);
        heap_counter::Stop();
        blocks = result->Blocks().size();
        const auto perBlock = [blocks](std::size_t bytes) {
            return static_cast<double>(bytes) / static_cast<double>(blocks);
        };
        state.counters["held_bytes_per_block"] = perBlock(held);
        state.counters["peak_bytes_per_block"] = perBlock(parsePeak);
        state.counters["allocs_per_block"] = perBlock(allocations);
        state.counters["path_peak_bytes_per_block"] = perBlock(pathPeak);
    }
    state.counters["blocks"] = static_cast<double>(blocks);
}

void PathBuild(benchmark::State& state, const BenchProgram& program) {
    auto result = Env().Parse(program);
    for (auto _ : state) {
        state.PauseTiming();
        // Free the previous build's path outside the timing: a first build
        // has none.
        result = Env().Parse(program);
        state.ResumeTiming();
        result->BuildPath();
    }
    SetBlockCounters(state, result->Blocks().size());
    state.counters["path_entries"] = static_cast<double>(PathEntries(*result));
}

// Parse and path build together, as Code_ParsingFromBuffer and
// Code_CutterPath run them before an automatic run can start.
void ParseAndPath(benchmark::State& state, const BenchProgram& program) {
    std::size_t blocks = 0;
    for (auto _ : state) {
        auto result = Env().Parse(program);
        result->BuildPath();
        blocks = result->Blocks().size();
        state.PauseTiming();
        result.reset();
        state.ResumeTiming();
    }
    SetBlockCounters(state, blocks);
}

void Replay(benchmark::State& state, const BenchProgram& program) {
    auto result = Env().Parse(program);
    result->BuildPath();
    std::size_t reports = 0;
    for (auto _ : state) {
        g_motionReports = 0;
        result->Replay();
        reports = g_motionReports;
    }
    SetBlockCounters(state, result->Blocks().size());
    state.counters["motion_reports"] = static_cast<double>(reports);
    state.counters["path_entries"] = static_cast<double>(PathEntries(*result));
}

void RegisterAll() {
    // Registered first, so that it runs first: the parse of a process that
    // has never parsed before, whose memory all comes fresh from the system
    // (as in a new simulator session, or a standalone interpreter run).
    benchmark::RegisterBenchmark("first_parse_and_path/contour", ParseAndPath, Contour())
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (const BenchProgram* program : {&Contour(), &MacroLoops(), &CannedCycles()}) {
        const std::string name = program->name;
        benchmark::RegisterBenchmark(("parse/" + name).c_str(), Parse, *program)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("path_build/" + name).c_str(), PathBuild, *program)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("replay/" + name).c_str(), Replay, *program)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("parse_and_path/" + name).c_str(), ParseAndPath, *program)
            ->Unit(benchmark::kMillisecond);
    }
    for (const BenchProgram* program : {&Contour(), &StraightLines(), &MacroLoops(), &CannedCycles()}) {
        benchmark::RegisterBenchmark(("memory/" + std::string(program->name)).c_str(), Memory, *program)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
}

bool WritePrograms(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    const std::pair<const char*, std::string> programs[] = {
        {"contour.nc", interp_bench::ContourProgram(kContourBlocks)},
        {"straight_lines.nc", interp_bench::StraightProgram(kContourBlocks)},
        {"macro_loops.nc", interp_bench::MacroLoopProgram(100, 100)},
        {"canned_cycles.nc", interp_bench::CannedCycleProgram(5000)},
    };
    for (const auto& [name, text] : programs) {
        std::ofstream out(folder / name, std::ios::binary);
        out << text;
        if (!out) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-programs") == 0) return WritePrograms(argv[2]) ? 0 : 1;
    if (argc == 4 && std::strcmp(argv[1], "--write-straight") == 0) {
        std::ofstream out(argv[3], std::ios::binary);
        out << interp_bench::StraightProgram(std::atoi(argv[2]));
        return out ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Env();
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
