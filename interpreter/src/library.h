#pragma once
// The library's state: one instance per process, made when the library is
// first used and torn down when it unloads (joining the disposal worker).
#include <lomdrak/Lomdrak.h>

#include "buffers/program_buffer.h"
#include "tips/code_tips.h"

#include <platform/worker_thread.h>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

class CGCProgramPath;  // the parse result, owned by the program runner's code

namespace lomdrak {

// Deletes a parse result where its type is complete: whoever makes a parse
// result hands over the deleter with it.
struct ParseResultDeleter {
    void (*destroy)(CGCProgramPath*) = nullptr;
    void operator()(CGCProgramPath* result) const {
        if (destroy != nullptr) destroy(result);
    }
};
using ParseResultPtr = std::unique_ptr<CGCProgramPath, ParseResultDeleter>;

constexpr int kProgramBufferCount = 2;
constexpr int kPathStyleTemplateCount = 5;

class LibraryState {
public:
    LibraryState();
    ~LibraryState();
    LibraryState(const LibraryState&) = delete;
    LibraryState& operator=(const LibraryState&) = delete;

    // Callbacks (null until Code_Initialize).
    std::atomic<MotionCallback> motion{nullptr};
    std::atomic<ErrorCallback> error{nullptr};
    std::atomic<AxisPositionCallback> axisPosition{nullptr};
    std::atomic<OffsetCallback> offset{nullptr};
    std::atomic<short> flag{0};  // kept, never used

    std::atomic<HWND> progressWindow{nullptr};
    std::atomic<bool> abort{false};
    std::atomic<bool> skipBlocks{false};

    // Path style templates: default styles at load, set by Code_Initialize.
    PathStyle pathStyle(int index) const;
    void setPathStyleTemplates();

    // The program buffers; null for a slot out of range.
    ProgramBuffer* buffer(int slot);
    // The private table of Code_Analyze.
    ProgramWordTable& analyzeTable() { return analyzeTable_; }
    CodeTipTable& tips() { return tips_; }

    // The current parse result; null when there is none.
    CGCProgramPath* parseResult() const;
    // Makes result the current parse result. An older one must have been
    // taken away first (disposeParseResult / deleteParseResult).
    void setParseResult(ParseResultPtr result);
    // Hands the current parse result to a disposal worker, after joining the
    // worker of the previous disposal.
    void disposeParseResult();
    // Deletes the current parse result on the calling thread and joins the
    // disposal worker.
    void deleteParseResult();
    // Joins the disposal worker, if any.
    void joinDisposal();

private:
    mutable std::mutex pathStyleMutex_;
    std::array<PathStyle, kPathStyleTemplateCount> pathStyles_{};
    std::array<ProgramBuffer, kProgramBufferCount> buffers_;
    ProgramWordTable analyzeTable_;
    CodeTipTable tips_;

    mutable std::mutex parseMutex_;
    ParseResultPtr parseResult_;
    std::unique_ptr<CWorkerThread> disposal_;
};

LibraryState& Library();

// Progress messages to the window of Code_SetHWnd; nothing without one.
void SendProgressMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
void PostProgressMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// The final StopAuto instruction of every automatic run.
void SendStopAutoInstruction();

// The processor mask of the disposal worker: the odd-numbered processors
// below count, or processor 0 when there is none.
DWORD DisposalAffinityMask(unsigned processorCount);

// The disposal worker's procedure; the task's argument is a ParseResultPtr*.
DWORD DisposeParseResult(CWorkerThread* task);

}  // namespace lomdrak
