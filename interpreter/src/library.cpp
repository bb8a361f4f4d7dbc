/*
 * Holds the process-wide state and manages the life of the current parse result. A result is set,
 * read through a plain pointer, and finally deleted either on the calling thread or by a worker.
 * The worker gets a heap-allocated holder as its argument; the worker empties the holder, and
 * joinDisposal frees it after closing the task. parseMutex_ guards the moves of the result and the
 * task, while waiting and deleting happen outside it. The remaining functions send progress
 * messages and the closing motion call.
 */
#include "library.h"

#include <platform/log.h>
#include <platform/message.h>

#include <cstdio>
#include <thread>

namespace lomdrak {

LibraryState::LibraryState() = default;

LibraryState::~LibraryState() {
    // Nothing may run once the library is gone.
    deleteParseResult();
}

// Gives a copy made under the lock, and a default style for an index out of range.
PathStyle LibraryState::pathStyle(int index) const {
    std::lock_guard lock(pathStyleMutex_);
    if (index < 0 || index >= kPathStyleTemplateCount) return PathStyle();
    return pathStyles_[static_cast<size_t>(index)];
}

void LibraryState::setPathStyleTemplates() {
    std::lock_guard lock(pathStyleMutex_);
    pathStyles_[0] = PathStyle(D3DCOLORVALUEEX(0.0f, 1.0f, 0.0f, 1.0f), 1.5f, 3, -1);
    pathStyles_[1] = PathStyle(D3DCOLORVALUEEX(0.0f, 1.0f, 1.0f, 1.0f), 1.0f, 3, 0);
    pathStyles_[2] = PathStyle(D3DCOLORVALUEEX(0.8f, 0.0f, 0.8f, 1.0f), 1.2f, 3, 3);
    pathStyles_[3] = PathStyle(D3DCOLORVALUEEX(1.0f, 0.0f, 0.0f, 1.0f), 1.0f, 3, -1);
    pathStyles_[4] = PathStyle(D3DCOLORVALUEEX(1.0f, 1.0f, 0.0f, 1.0f), 1.5f, 3, -1);
}

ProgramBuffer* LibraryState::buffer(int slot) {
    if (slot < 0 || slot >= kProgramBufferCount) return nullptr;
    return &buffers_[static_cast<size_t>(slot)];
}

// The lock covers only the reading of the pointer. The caller's pointer dangles once the result is
// replaced, disposed of or deleted.
CGCProgramPath* LibraryState::parseResult() const {
    std::lock_guard lock(parseMutex_);
    return parseResult_.get();
}

void LibraryState::setParseResult(ParseResultPtr result) {
    // Declared outside the locked block so that it is destroyed after the unlock; a destroy
    // function calling parseResult() would otherwise block on the same mutex.
    ParseResultPtr old;
    {
        std::lock_guard lock(parseMutex_);
        old = std::move(parseResult_);
        parseResult_ = std::move(result);
    }
    // Deleted outside the lock; callers normally took it away before.
}

void LibraryState::joinDisposal() {
    std::unique_ptr<CWorkerThread> task;
    {
        std::lock_guard lock(parseMutex_);
        task = std::move(disposal_);
    }
    if (task) {
        task->Close();
        // Only after Close, because the worker uses the holder until it ends.
        delete static_cast<ParseResultPtr*>(task->Argument());  // already emptied by the worker
    }
}

void LibraryState::disposeParseResult() {
    // Comes first so that the previous task's holder is freed before disposal_ is overwritten
    // below.
    joinDisposal();
    // On the heap because the worker may still need it after this function has returned.
    auto* old = new ParseResultPtr;
    {
        std::lock_guard lock(parseMutex_);
        *old = std::move(parseResult_);
    }
    if (!*old) {
        delete old;
        return;
    }
    auto task = std::make_unique<CWorkerThread>(&DisposeParseResult, old);
    task->Start();
    if (!task->HasThread()) {
        // No thread to be had: dispose of it here rather than leak it.
        DisposeParseResult(task.get());
        delete old;
        return;
    }
    const DWORD mask = DisposalAffinityMask(std::thread::hardware_concurrency());
    task->SetAffinity(&mask);
    std::lock_guard lock(parseMutex_);
    disposal_ = std::move(task);
}

void LibraryState::deleteParseResult() {
    joinDisposal();
    ParseResultPtr old;
    {
        std::lock_guard lock(parseMutex_);
        old = std::move(parseResult_);
    }
}

LibraryState& Library() {
    static LibraryState state;
    return state;
}

void SendProgressMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = Library().progressWindow.load();
    if (window != nullptr) platform::SendMessage(window, message, wParam, lParam);
}

void PostProgressMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const HWND window = Library().progressWindow.load();
    if (window != nullptr) platform::PostMessage(window, message, wParam, lParam);
}

void SendStopAutoInstruction() {
    const MotionCallback motion = Library().motion.load();
    if (motion == nullptr) return;
    int nNumber = 0;
    int lineIndex = 0;
    short type = InstructionStopAuto;
    double values[12] = {};
    // Index 3 is the fourth value, as the array counts from 0.
    values[3] = -100.0;  // value 4: finish the automatic run
    double feed = 0.0;
    motion(&nNumber, &lineIndex, &type, &values[0], &values[1], &values[2], &values[3], &values[4],
           &values[5], &values[6], &values[7], &values[8], &values[9], &values[10], &values[11], &feed);
}

DWORD DisposalAffinityMask(unsigned processorCount) {
    DWORD mask = 0;
    // Eight processors set bits 1, 3, 5 and 7, giving 0xAA. A count of 0 or 1 sets none, and the
    // result is 1.
    for (unsigned i = 1; i < processorCount && i < 32; i += 2) mask |= DWORD{1} << i;
    return mask != 0 ? mask : 1;
}

DWORD DisposeParseResult(CWorkerThread* task) {
    char line[64];
    std::snprintf(line, sizeof line, "destruct thread start:%05x", static_cast<unsigned>(task->ThreadId()));
    platform::debugLog(line);
    // Deletes the result but leaves the holder itself to whoever allocated or joined the task.
    if (auto* result = static_cast<ParseResultPtr*>(task->Argument())) result->reset();
    std::snprintf(line, sizeof line, "destruct thread exit:%05x", static_cast<unsigned>(task->ThreadId()));
    platform::debugLog(line);
    return 0;
}

}  // namespace lomdrak
