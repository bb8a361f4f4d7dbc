/*
 * Holds the one process-wide state that the exports read and change, and gives tests the calls to
 * set it up, read its log and reset it. An export logs itself through Call, which ends in Append,
 * and then locks the mutex for its own work. Helpers that take a State or a table do not lock, so
 * their caller must hold the mutex; Append and most fakecon calls lock it themselves. Returned
 * texts point into the state and last until they are rebuilt.
 */
#include "fake_state.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <platform/codec.h>
#include <platform/message.h>
#include <platform/paths.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <unistd.h>

namespace fakecon_panel {

// Runs while the static in S() is still being initialised, so nothing called from here may use
// S().
State::State()
{
    for (auto& buffer : buffers) ResetBuffer(buffer);
    progPath = platform::programFolder().wstring();
}

// An empty folder means none was made; the error code keeps a failed removal from throwing out of
// the destructor.
State::~State()
{
    if (folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

State& S()
{
    static State state;
    return state;
}

// The window handles, kept texts and logText also survive, so text pointers handed out earlier
// remain readable.
void ResetState(State& state)
{
    state.log.clear();
    state.power = 0;
    state.estop = 0;
    state.mode = 0;
    state.switches = Switches{};
    state.axis = 0;
    state.spindleRate = state.rapidRate = state.feedRate = 1.0;
    state.posDisplayMode = 1;
    state.language = 1;
    state.params = MACHINEPARAMS{};
    for (auto& buffer : state.buffers) ResetBuffer(buffer);
    state.analysed.Clear();
    for (auto& row : state.offsets) row.fill(0.0);
    for (auto& row : state.work) row.fill(0.0);
    state.programs.clear();
    state.currentProgram = -1;
    state.lastOpened = 0;
    state.controller = false;
    state.autoRun = 0;
    state.freedTexts.clear();
    state.systemPath.clear();
    state.currentFolder.clear();
    state.folderInfo.clear();
    // Only the contents go, so a folder path a test already holds stays usable.
    if (!state.folder.empty()) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(state.folder, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
}

const std::filesystem::path& ProgramFolder(State& state)
{
    if (state.folder.empty()) {
        std::error_code ec;
        auto base = std::filesystem::temp_directory_path(ec);
        if (ec) base = "/tmp";
        std::string pattern = (base / "fakecon-XXXXXX").string();
        // mkdtemp writes the final name into pattern itself. On failure folder stays empty, and
        // the next call tries again.
        if (::mkdtemp(pattern.data())) state.folder = pattern;
    }
    return state.folder;
}

std::filesystem::path CurrentProgramFolder(State& state)
{
    std::filesystem::path folder = state.systemPath.empty() ? ProgramFolder(state) : state.systemPath;
    std::wstring_view rest = state.currentFolder;
    while (!rest.empty()) {
        // For "\A\B" the first separator is at 0 and adds nothing, then "A" is added; "B" has no
        // separator after it, so both min calls clamp to its length and the loop ends.
        const std::size_t end = std::min(rest.find(L'\\'), rest.size());
        if (end > 0) folder /= platform::wideToUtf8(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return folder;
}

void ResetBuffer(ProgramWordTable& table) { FillBuffer(table, L"O0000"); }

// "N1 G0 ;" becomes N1, G0 and ";": a lone semicolon is dropped and one is added at the end. A
// blank line becomes just ";".
void FillBuffer(ProgramWordTable& table, std::wstring_view text)
{
    table.Clear();
    std::wstringstream lines{std::wstring(text)};
    std::wstring line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == L'\r') line.pop_back();
        ProgramWordTable::Line words;
        std::wstringstream stream(line);
        std::wstring word;
        while (stream >> word)
            if (word != L";") words.push_back(word);
        words.emplace_back(L";");
        table.AppendLine(std::move(words));
    }
    // Empty text yields no lines at all, so this keeps at least one in the table.
    if (table.LineCount() == 0) table.AppendLine({L";"});
}

const wchar_t* KeepText(State& state, const char* name, std::wstring text)
{
    // Map entries do not move on insertion, so a new export's text leaves pointers to the others
    // valid.
    std::wstring& kept = state.texts[name];
    kept = std::move(text);
    return kept.c_str();
}

int BufferIndex(const int* buffer) { return buffer && (*buffer == 0 || *buffer == 1) ? *buffer : -1; }

std::string Arg(double value)
{
    char text[32];
    // Six significant digits: 1.0 prints as 1, and 1234567 as 1.23457e+06.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string Arg(const wchar_t* text)
{
    return text ? '"' + platform::wideToUtf8(text) + '"' : std::string("null");
}

std::string Arg(const void* pointer) { return pointer ? "?" : "null"; }

void Append(std::string line)
{
    State& state = S();
    Lock lock(state.m);
    state.log.push_back(std::move(line));
}

}  // namespace fakecon_panel

using namespace fakecon_panel;

extern "C" {

const char* fakeconLogText()
{
    State& state = S();
    Lock lock(state.m);
    // Built in a separate string, so later log entries or a cleared log do not disturb the pointer
    // given out.
    state.logText.clear();
    for (const auto& line : state.log) state.logText += line + '\n';
    return state.logText.c_str();
}

void fakeconClearLog()
{
    State& state = S();
    Lock lock(state.m);
    state.log.clear();
}

void fakeconReset()
{
    State& state = S();
    Lock lock(state.m);
    ResetState(state);
}

int fakeconNotify(int target, UINT msg, WPARAM wParam, LPARAM lParam)
{
    HWND window = nullptr;
    {
        State& state = S();
        Lock lock(state.m);
        // Targets other than 0 and 1 give no window, and the call then returns 0.
        window = target == 0 ? state.systemWindow : target == 1 ? state.controlWindow : nullptr;
    }
    // Posted after the lock is released, so the state's mutex is not held by this call during the
    // post.
    return window && platform::PostMessage(window, msg, wParam, lParam) ? 1 : 0;
}

void fakeconSetProgPath(const wchar_t* folder)
{
    State& state = S();
    Lock lock(state.m);
    state.progPath = folder ? folder : L"";
}

void fakeconSetSystemPath(const wchar_t* folder)
{
    State& state = S();
    Lock lock(state.m);
    // Null and empty both clear the path, which brings back the program folder as root.
    state.systemPath = folder && *folder ? std::filesystem::path(platform::wideToUtf8(folder)) : std::filesystem::path();
}

const wchar_t* fakeconProgramFolder()
{
    State& state = S();
    Lock lock(state.m);
    return KeepText(state, __func__, ProgramFolder(state).wstring());
}

void fakeconSetLanguage(unsigned char code)
{
    State& state = S();
    Lock lock(state.m);
    state.language = code;
}

void fakeconSetMachineType(unsigned char type)
{
    State& state = S();
    Lock lock(state.m);
    state.params.machineType = type;
}

void fakeconSetMode(int mode)
{
    State& state = S();
    Lock lock(state.m);
    state.mode = mode;
}

void fakeconSetController(int present)
{
    State& state = S();
    Lock lock(state.m);
    state.controller = present != 0;
}

void fakeconSetAutoRun(unsigned char running)
{
    State& state = S();
    Lock lock(state.m);
    state.autoRun = running;
}

}  // extern "C"
