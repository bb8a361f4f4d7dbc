// Instant analysis of a generated 100 000-block program against the
// interpreter's bare replay of the same program (parse, tool path, replay
// with a motion callback that does nothing), measured in the same run.
// Figures:
//   instant_s  seconds of one instant analysis (controller callbacks, the
//              engine mutex taken per instruction, the trace filled)
//   bare_s     seconds of one bare replay
//   ratio      instant_s / bare_s (goal <= 2)
// build/bin/ctrl_instant
#include "headless_machine.h"
#include "interp_programs.h"

#include "controller/execution/interpreter_callbacks.h"
#include "controller/exports/controller_instance.h"

#include <controllor/con.h>
#include <lomdrak/Lomdrak.h>
#include <platform/codec.h>
#include <platform/paths.h>
#include <platform/sync.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kBlocks = 100000;

int IgnoreMotion(int*, int*, short*, double*, double*, double*, double*, double*, double*, double*, double*,
                 double*, double*, double*, double*, double*)
{
    return 1;
}

void IgnoreError(const wchar_t*, int*, int*, const wchar_t*) {}
void IgnoreAxis(int*, double*) {}
void OffsetAtOrigin(unsigned char*, double* x, double* y, double* z) { *x = *y = *z = 0.0; }

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The shipped rules of the build's program folder, data tables and the
// program in a folder of the run's own.
class Environment {
public:
    Environment()
    {
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        folder_ = std::filesystem::temp_directory_path() / "ctrl-instant-bench";
        std::filesystem::create_directories(folder_ / "data" / "sys");
        program_ = folder_ / "O0001.cnc";
        std::ofstream(program_, std::ios::binary) << interp_bench::ContourProgram(kBlocks);
    }
    ~Environment()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    void Initialize(MotionCallback motion, ErrorCallback error, AxisPositionCallback axis,
                    OffsetCallback offset) const
    {
        short flag = 1;
        int language = 1;
        Code_Initialize(&flag, motion, error, axis, offset, &language);
        Code_SwitchRule(L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
        Code_SwitchData((folder_ / "data").wstring().c_str(), L"sys");
    }
    const std::filesystem::path& Program() const { return program_; }

private:
    std::filesystem::path folder_;
    std::filesystem::path program_;
};

double InstantAnalysisSeconds(const Environment& environment)
{
    HeadlessMachine machine(std::make_shared<platform::SteadyMotionClock>());
    CMachineControllor& controller = *machine.controller;
    conSetController(&controller);
    environment.Initialize(&OnCodeMotion, &OnCodeError, &OnCodeSetAxis, &OnCodeToolOffset);
    controller.State().SetPowered(true);
    controller.SetInstantMode(1);
    const auto start = std::chrono::steady_clock::now();
    controller.InstantAnalysis(environment.Program().wstring(), L"O0001");
    const double seconds = Seconds(start);
    TakeControllerInstance();
    return seconds;
}

double BareReplaySeconds(const Environment& environment)
{
    environment.Initialize(&IgnoreMotion, &IgnoreError, &IgnoreAxis, &OffsetAtOrigin);
    const std::wstring path = environment.Program().wstring();
    const auto start = std::chrono::steady_clock::now();
    int slot = 1;
    bool keep = true;
    Code_CreateBuffer(&slot, path.c_str(), nullptr, &keep);
    int line = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    Code_ParsingFromBuffer(&line, Code_GetCodeStr(&slot), Code_GetFolder(&slot), Code_GetNCName(&slot), &x, &y, &z);
    Code_CutterPath();
    Code_AutoRun();
    const double seconds = Seconds(start);
    Code_Uninitialize();
    return seconds;
}

void BM_InstantAnalysisAgainstBareReplay(benchmark::State& state)
{
    const Environment environment;
    platform::RecursiveMutex engineMutex;
    platform::RecursiveMutex* handle = &engineMutex;
    conSetMutex(&handle);
    // One untimed pass of each first: the first parse of a process pays for
    // its pages. The order alternates so that neither always runs on the
    // other's warm heap.
    InstantAnalysisSeconds(environment);
    BareReplaySeconds(environment);
    double instant = 0.0;
    double bare = 0.0;
    bool instantFirst = true;
    for (auto _ : state) {
        if (instantFirst)
            instant += InstantAnalysisSeconds(environment);
        bare += BareReplaySeconds(environment);
        if (!instantFirst)
            instant += InstantAnalysisSeconds(environment);
        instantFirst = !instantFirst;
    }
    conSetMutex(nullptr);
    const double n = static_cast<double>(state.iterations());
    state.counters["instant_s"] = instant / n;
    state.counters["bare_s"] = bare / n;
    state.counters["ratio"] = bare > 0.0 ? instant / bare : 0.0;
}
BENCHMARK(BM_InstantAnalysisAgainstBareReplay)->Unit(benchmark::kSecond)->Iterations(4);

}  // namespace

BENCHMARK_MAIN();
