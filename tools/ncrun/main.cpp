// ncrun: runs an NC program on a machine controller without a scene and
// prints what its system window receives. The controller is bound to the
// null device and stand-in frames of the default machine, set up as the
// program's scene load sets it up (the user data folder's tool library, the
// magazine from its pocket file, the stock of config.ini in the vise),
// powered, referenced and set to MEM (MDI with --mdi); the program is loaded
// and cycle-started on a manual clock, so the run takes as long as it
// computes, and the stock is cut frame by frame as the redraw thread cuts
// it. Holds (single block, M00, M01) are answered with cycle start. With
// --instant the program is replayed in instant mode instead and the time
// report written to REPORT.
//
// Output: one line per notification, "N <id> <wParam> <lParam or its text>",
// then "POS <work X> <work Y> <work Z>", "PARTS <n>", "TIME <run time>", and
// with --removed-volume "REMOVED <mm3>", the volume cut from the stock's top.
// Boxes go to standard error.
//
// A run in which no axis moves for 10 s of real time is stopped with a
// message.
//
// Exit status: 0 the run ended by M30 or the end of the program, 1 an alarm,
// a program error or a stopped run, 2 bad usage or missing files.
#include "headless_machine.h"
#include "notice_printer.h"
#include "run_options.h"
#include "stock_volume.h"

#include "controller/controller_config.h"
#include "controller/engine_lock.h"
#include "controller/execution/interpreter_callbacks.h"
#include "controller/exports/controller_instance.h"
#include "controller/host_links.h"
#include "controller/language_text.h"
#include "controller/system_controller.h"
#include "controller/trace/run_clock.h"

#include <controllor/con.h>
#include <lomdrak/Lomdrak.h>
#include <platform/codec.h>
#include <platform/notifier.h>
#include <platform/paths.h>
#include <platform/sync.h>
#include <testing/manual_clock.h>
#include <testing/temp_dir.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The control system whose shipped data a run uses without --data.
constexpr const char* kShippedSystem = "ostrel/0imd";

// Boxes are written to standard error and counted.
class PrintingNotifier final : public platform::Notifier {
public:
    platform::BoxAnswer show(const platform::MessageBoxRequest& request) override
    {
        Print(request);
        return platform::BoxAnswer::Ok;
    }
    void post(const platform::MessageBoxRequest& request) override { Print(request); }
    int count() const { return count_; }

private:
    void Print(const platform::MessageBoxRequest& request)
    {
        ++count_;
        std::cerr << "BOX " << platform::wideToUtf8(request.caption) << ": " << platform::wideToUtf8(request.text)
                  << '\n';
    }
    std::atomic<int> count_{0};
};

int Fail(const std::string& message)
{
    std::cerr << "ncrun: " << message << '\n';
    return 2;
}

std::string Fixed3(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The time text of an instant report ("...: 00H01M00S\r\n...").
std::wstring ReportedTime(const std::wstring& report)
{
    const std::size_t end = report.find(L"S\r\n");
    const std::size_t start = report.rfind(L' ', end);
    if (end == std::wstring::npos || start == std::wstring::npos)
        return {};
    return report.substr(start + 1, end - start);
}

// The data tables are saved when the run ends: the shipped ones are copied
// first, so that the program folder stays as it was.
std::optional<fs::path> DataFolder(const RunOptions& options, const testing_support::TempDir& temporary)
{
    std::error_code ec;
    if (options.dataFolder) {
        fs::path folder = fs::absolute(*options.dataFolder, ec).lexically_normal();
        if (!folder.has_filename())
            folder = folder.parent_path();
        if (ec || !fs::is_directory(folder))
            return std::nullopt;
        return folder;
    }
    const fs::path shipped = platform::programFolder() / kShippedSystem;
    const fs::path copy = temporary.path() / shipped.filename();
    if (!fs::is_directory(shipped))
        return std::nullopt;
    fs::copy(shipped, copy, fs::copy_options::recursive, ec);
    if (ec)
        return std::nullopt;
    return copy;
}

struct RunResult {
    bool refused = false;
    bool stalled = false;
    double seconds = 0.0;
};

// How long the run may go on in real time while no axis moves before it is
// stopped (a move that makes no progress would wait for a cycle stop that
// nobody here gives).
constexpr auto kStallLimit = std::chrono::seconds(10);

std::array<double, 3> MachinePositions(CMachineControllor& controller)
{
    EngineLock lock;
    return {controller.Drive(0)->GetMachinePosition(), controller.Drive(1)->GetMachinePosition(),
            controller.Drive(2)->GetMachinePosition()};
}

// Cycle start, then cycle start again at every hold until the run ends, with
// a frame between; a run in which nothing moves for kStallLimit is stopped.
RunResult RunProgram(CMachineControllor& controller, testing_support::ManualClock& clock,
                     const std::function<void()>& frame)
{
    RunResult result;
    const double start = clock.now();
    if (controller.CycleStart() != 0) {
        result.refused = true;
        return result;
    }
    std::array<double, 3> lastPositions = MachinePositions(controller);
    auto lastProgress = std::chrono::steady_clock::now();
    while (controller.IsWorkerThreadRunning(kThreadAutoRun)) {
        if (controller.IsFeedHold())
            controller.CycleStart();
        const std::array<double, 3> positions = MachinePositions(controller);
        const auto now = std::chrono::steady_clock::now();
        if (positions != lastPositions) {
            lastPositions = positions;
            lastProgress = now;
        } else if (!result.stalled && now - lastProgress > kStallLimit) {
            result.stalled = true;
            controller.StopCycle();
        }
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    frame();
    result.seconds = clock.now() - start;
    return result;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string usageError;
    const std::optional<RunOptions> options =
        ParseRunOptions(std::vector<std::string>(argv + 1, argv + argc), usageError);
    if (!options) {
        std::cerr << "ncrun: " << usageError << '\n' << kRunUsage;
        return 2;
    }
    const std::optional<std::string> bytes = platform::readFileBytes(options->program);
    if (!bytes)
        return Fail("cannot read " + options->program.string());
    const fs::path programFolder = platform::programFolder();
    for (const char* rules : {"coderule/ostrel.cmt", "coderule/ostrel_macro.cmt"})
        if (!fs::is_regular_file(programFolder / rules))
            return Fail("missing rule file " + (programFolder / rules).string());
    const testing_support::TempDir temporary("ncrun");
    const std::optional<fs::path> dataFolder = DataFolder(*options, temporary);
    if (!dataFolder)
        return Fail("no data folder " + (options->dataFolder ? options->dataFolder->string() : kShippedSystem));

    auto boxes = std::make_shared<PrintingNotifier>();
    platform::installNotifier(boxes);
    conSysInitializeSysController();
    CSystemController* system = conSysGetSysController();
    *conSysGetLanguageCode() = static_cast<unsigned char>(options->language);
    system->LoadAlarmTexts();
    InitLanguageText(static_cast<unsigned char>(options->language), programFolder.wstring());
    Config().Read();
    platform::RecursiveMutex engineMutex;
    platform::RecursiveMutex* engineHandle = &engineMutex;
    conSetMutex(&engineHandle);

    const int exitCode = [&] {
        auto clock = std::make_shared<testing_support::ManualClock>(0.001);
        // The spindle's spin only turns its picture, and would pace the
        // clock on its own thread.
        WorkerJobs jobs = DefaultWorkerJobs();
        jobs[kThreadSpindleSpin] = [](CMachineControllor&) {};
        HeadlessMachine machine(clock, jobs);
        CMachineControllor& controller = *machine.controller;
        conSetController(&controller);
        short flag = 1;
        int language = options->language;
        Code_Initialize(&flag, &OnCodeMotion, &OnCodeError, &OnCodeSetAxis, &OnCodeToolOffset, &language);
        Code_SwitchRule(L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
        Code_SwitchData(dataFolder->parent_path().wstring().c_str(), dataFolder->filename().wstring().c_str());
        machine.LoadLikeTheScene();

        // The machine starts at its reference point: marked referenced, then
        // powered, in the mode of the run.
        for (int axis = 0; axis < 3; ++axis)
            controller.Drive(axis)->SetReferenced(true);
        controller.PowerOn(true);
        const int mode = options->mdi ? kModeMdi : kModeMem;
        system->SelectMode(mode);
        controller.SelectMode(mode);
        if (options->singleBlock)
            controller.State().ToggleSingleBlock();

        const fs::path program = fs::absolute(options->program).lexically_normal();
        const std::wstring name = program.stem().wstring();
        if (options->mdi) {
            int slot = 1;
            const std::wstring text = platform::decodeProgramText(*bytes);
            Code_CreateBufferFromString(&slot, program.wstring().c_str(), text.c_str());
        } else if (!options->instantReport) {
            // Instant mode reads the file into its own buffer: loading it
            // first would tokenise it twice.
            controller.LoadProgram(program.parent_path().wstring(), program.filename().wstring(), name, true,
                                   true);
        }
        const int boxesBefore = boxes->count();

        NoticePrinter printer(stdout);
        HostLinks().systemWindow = printer.handle();
        std::wstring time;
        bool stalled = false;
        if (options->instantReport) {
            controller.SetInstantMode(1);
            controller.InstantAnalysis(program.wstring(), name);
            const std::wstring report = controller.RunClock().Report();
            time = ReportedTime(report);
            if (!platform::replaceFileAtomically(*options->instantReport, platform::wideToUtf8(report))) {
                std::cerr << "ncrun: cannot write " << options->instantReport->string() << '\n';
                return 2;
            }
        } else {
            // The redraw thread's share of a run: the stock placed and cut
            // where the tool is, under the engine mutex, at most 50 frames a
            // second of the run's time.
            constexpr double kFrameSeconds = 0.02;
            D3DXMATRIX world;
            D3DXMatrixIdentity(&world);
            double lastFrame = clock->now();
            const auto frame = [&] {
                const double now = clock->now();
                if (now - lastFrame < kFrameSeconds && controller.IsWorkerThreadRunning(kThreadAutoRun))
                    return;
                std::lock_guard lock(engineMutex);
                controller.OnFrameMove(now - lastFrame, world);
                lastFrame = now;
            };
            const RunResult run = RunProgram(controller, *clock, frame);
            if (run.refused)
                std::cerr << "ncrun: cycle start refused\n";
            if (run.stalled)
                std::cerr << "ncrun: nothing has moved for " << kStallLimit.count() << " s: the run was stopped\n";
            stalled = run.stalled;
            time = FormatHoursMinutesSeconds(static_cast<std::int64_t>(run.seconds));
        }
        printer.flush();
        HostLinks().systemWindow = nullptr;
        std::printf("POS %s %s %s\nPARTS %d\nTIME %s\n", Fixed3(controller.Drive(0)->GetWorkPosition()).c_str(),
                    Fixed3(controller.Drive(1)->GetWorkPosition()).c_str(),
                    Fixed3(controller.Drive(2)->GetWorkPosition()).c_str(), controller.PartCount(),
                    platform::wideToUtf8(time).c_str());
        if (options->removedVolume) {
            std::lock_guard lock(engineMutex);
            const CMachineWorkpiece* stock = controller.Stock();
            std::printf("REMOVED %s\n", Fixed3(stock ? RemovedVolume(*stock) : 0.0).c_str());
        }
        std::fflush(stdout);
        const bool failed =
            stalled || printer.SawAlarm() || controller.HasAxisAlarm() || boxes->count() > boxesBefore;
        TakeControllerInstance();
        return failed ? 1 : 0;
    }();

    conSetMutex(nullptr);
    conSysUninitializeSysController();
    platform::installNotifier(nullptr);
    return exitCode;
}
