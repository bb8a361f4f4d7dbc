#pragma once
// The fake controller's state and its call log, behind one mutex.
#include <controllor/machine_params.h>
#include <lomdrak/Lomdrak.h>
#include <platform/wintypes.h>

#include <array>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <vector>

namespace fakecon_panel {

struct Switches {
    unsigned char sbk = 0, skip = 0, m01 = 0, m00 = 0, latheLock = 0, dry = 0, water = 0, zal = 0,
                  mstLock = 0, prgLock = 0, rapid = 0;
};

struct State {
    std::recursive_mutex m;
    std::vector<std::string> log;
    std::string logText;  // what fakeconLogText last gave out

    int power = 0;
    int estop = 0;
    int mode = 0;
    Switches switches;
    unsigned char axis = 0;
    double spindleRate = 1.0, rapidRate = 1.0, feedRate = 1.0;
    int posDisplayMode = 1;
    unsigned char language = 1;
    MACHINEPARAMS params;

    std::array<ProgramWordTable, 2> buffers;
    ProgramWordTable analysed;  // conGetCodeArray's last answer
    std::array<std::array<double, 4>, 401> offsets{};
    std::array<std::array<double, 3>, 7> work{};

    std::vector<int> programs;  // the program list, sorted
    int currentProgram = -1;    // index into programs
    int lastOpened = 0;
    std::filesystem::path folder;  // made on first use
    std::wstring progPath;
    std::filesystem::path systemPath;  // empty: the program folder
    std::wstring currentFolder;        // as the page set it: "\\A\\B", or empty
    std::map<std::wstring, std::wstring> folderInfo;  // "section\nkey" -> value
    std::map<std::string, std::wstring> texts;  // the last text each export handed out

    bool controller = false;
    unsigned char autoRun = 0;
    std::map<const void*, int> freedTexts;  // conFree calls per text

    HWND systemWindow = nullptr;
    HWND controlWindow = nullptr;

    State();
    ~State();
};

// The one state; lock S().m around every use.
State& S();
using Lock = std::lock_guard<std::recursive_mutex>;

// Restores everything but the program folder and the program path.
void ResetState(State& state);

// The temporary program folder, made on first use.
const std::filesystem::path& ProgramFolder(State& state);

// The folder the current program files live in: the system path (or the
// program folder) with the current folder below it.
std::filesystem::path CurrentProgramFolder(State& state);

// Keeps text as the answer of export name, valid until its next call.
const wchar_t* KeepText(State& state, const char* name, std::wstring text);

// A buffer reset to its starting text.
void ResetBuffer(ProgramWordTable& table);
// Cuts text into lines of blank-separated words, each line ending in ";".
void FillBuffer(ProgramWordTable& table, std::wstring_view text);
// The buffer number behind a pointer: 0 or 1, else -1.
int BufferIndex(const int* buffer);

// ---- log line formatting ----
std::string Arg(double value);
std::string Arg(const wchar_t* text);
std::string Arg(const void* pointer);
template <typename T>
std::string Arg(T value)
    requires std::is_integral_v<T>
{
    return std::to_string(static_cast<long long>(value));
}
// Pointers to one number (texts are printed as texts).
template <typename T>
constexpr bool kNumber = std::is_arithmetic_v<T> && !std::is_same_v<std::remove_cv_t<T>, wchar_t>;
template <typename T>
std::string Arg(const T* pointer)
    requires kNumber<T>
{
    return pointer ? Arg(*pointer) : std::string("null");
}
template <typename T>
std::string Arg(T* pointer)
    requires kNumber<T>
{
    return Arg(static_cast<const T*>(pointer));
}

// Appends "name(a, b, ...)" to the log.
void Append(std::string line);
template <typename... Args>
void Call(const char* name, const Args&... args)
{
    std::string line = name;
    line += '(';
    bool first = true;
    ((line += (first ? "" : ", "), line += Arg(args), first = false), ...);
    line += ')';
    Append(std::move(line));
}

}  // namespace fakecon_panel
