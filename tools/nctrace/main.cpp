// nctrace: a developer's view of the interpreter. It initialises the library
// with callbacks that print, switches to the shipped rule files, parses the
// program, builds its tool path and replays it.
//
// Exit status: 0 the program ran without error, 1 it reported program
// errors, 2 bad usage or missing files.
#include "trace_options.h"
#include "trace_printer.h"

#include <lomdrak/Lomdrak.h>
#include <platform/codec.h>
#include <platform/paths.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

int g_errorCount = 0;

// The trace is collected here and written in large pieces.
std::string g_output;
constexpr std::size_t kFlushSize = 64 * 1024;

void FlushOutput() {
    std::fwrite(g_output.data(), 1, g_output.size(), stdout);
    g_output.clear();
}

void LineWritten() {
    if (g_output.size() >= kFlushSize) FlushOutput();
}

int PrintMotion(int* n, int* line, short* kind, double* v1, double* v2, double* v3, double* v4, double* v5,
                double* v6, double* v7, double* v8, double* v9, double* v10, double* v11, double* v12,
                double* feed) {
    double values[12] = {*v1, *v2, *v3, *v4, *v5, *v6, *v7, *v8, *v9, *v10, *v11, *v12};
    // A call hands over the called program's text by its address, which
    // differs from run to run: the trace shows the text's line count.
    if (*kind == 13 && values[3] != 0.0) {
        const auto* table = reinterpret_cast<const ProgramWordTable*>(static_cast<std::uintptr_t>(values[3]));
        values[3] = table->LineCount();
    }
    AppendMotionLine(g_output, *n, *line, *kind, values, *feed);
    LineWritten();
    return 1;
}

void PrintError(const wchar_t* program, int* line, int* n, const wchar_t* text) {
    ++g_errorCount;
    AppendErrorLine(g_output, program, *line, *n, text);
    LineWritten();
}

void IgnoreAxisPosition(int*, double*) {}

// The trace runs away from any machine: every reference point is the origin.
void ReferencePointAtOrigin(unsigned char*, double* x, double* y, double* z) {
    *x = 0.0;
    *y = 0.0;
    *z = 0.0;
}

// A fresh folder for the data tables, removed when the trace ends.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (fs::temp_directory_path() / "nctrace-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

int Fail(const std::string& message) {
    std::cerr << "nctrace: " << message << '\n';
    return 2;
}

// The program text as the controller's buffer holds it: decoded as program
// files are, every line end read as LF.
std::wstring ReadProgram(const std::string& bytes) { return platform::decodeProgramText(bytes); }

}  // namespace

int main(int argc, char** argv) {
    std::string usageError;
    const std::optional<TraceOptions> options =
        ParseTraceOptions(std::vector<std::string>(argv + 1, argv + argc), usageError);
    if (!options) {
        std::cerr << "nctrace: " << usageError << '\n' << kTraceUsage;
        return 2;
    }

    std::optional<std::string> bytes = platform::readFileBytes(options->program);
    if (!bytes) return Fail("cannot read " + options->program.string());
    const fs::path programFolder = platform::programFolder();
    for (const char* rules : {"coderule/ostrel.cmt", "coderule/ostrel_macro.cmt"}) {
        if (!fs::is_regular_file(programFolder / rules)) return Fail("missing rule file " + (programFolder / rules).string());
    }

    TemporaryFolder temporary;
    fs::path dataFolder;
    if (options->dataFolder) {
        std::error_code ec;
        dataFolder = fs::absolute(*options->dataFolder, ec).lexically_normal();
        if (!dataFolder.has_filename()) dataFolder = dataFolder.parent_path();
        if (ec || !fs::is_directory(dataFolder)) return Fail("no data folder " + options->dataFolder->string());
    } else {
        if (temporary.path().empty()) return Fail("cannot make a temporary data folder");
        dataFolder = temporary.path() / "data";
    }

    short flag = 1;
    int language = options->language;
    Code_Initialize(&flag, &PrintMotion, &PrintError, &IgnoreAxisPosition, &ReferencePointAtOrigin, &language);
    Code_SwitchRule(L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
    Code_SwitchData(dataFolder.parent_path().wstring().c_str(), dataFolder.filename().wstring().c_str());

    std::wstring text = ReadProgram(*bytes);
    // Only the decoded text is read from here on: a long program's bytes
    // need not stay beside it.
    bytes.reset();
    const fs::path program = fs::absolute(options->program).lexically_normal();
    int startLine = options->startLine;
    double x = options->start[0];
    double y = options->start[1];
    double z = options->start[2];
    Code_ParsingFromBuffer(&startLine, text.c_str(), program.parent_path().wstring().c_str(),
                           program.stem().wstring().c_str(), &x, &y, &z);
    // The parse result keeps no part of the text: it need not stay beside
    // the path.
    std::wstring().swap(text);

    const ToolPathList* path = Code_CutterPath();
    if (options->printPath && path != nullptr) {
        for (size_t block = 0; block < path->size(); ++block) {
            for (const ToolPathElement* element : *(*path)[block]) {
                AppendPathLine(g_output, static_cast<int>(block), *element);
                LineWritten();
            }
        }
    }
    Code_AutoRun();
    Code_Uninitialize();
    FlushOutput();
    std::fflush(stdout);
    return g_errorCount > 0 ? 1 : 0;
}
