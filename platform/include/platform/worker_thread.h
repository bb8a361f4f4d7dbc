#pragma once
// The thread task: a procedure, its argument and the thread that runs it.
// The procedure receives the task itself. The thread is joined, never
// detached: by Close() and by the destructor.
// A procedure may Close() its own task when its job ends: the task then holds
// no thread and can be started again; the ending thread is joined by the next
// Start, Close or Init from another thread, or by the destructor. A task must
// not be destroyed by its own thread.
#include <platform/wintypes.h>

#include <cstdint>
#include <mutex>
#include <thread>

class CWorkerThread {
public:
    using Procedure = DWORD (*)(CWorkerThread* task);

    CWorkerThread(Procedure procedure, void* argument);
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // Stores procedure and argument; the task holds no thread afterwards.
    // Joins a thread still held.
    void Init(Procedure procedure, void* argument);
    // Replaces the argument when one is given; starts the thread when the task
    // holds none yet, else does nothing. A thread that cannot be created
    // leaves the task without one.
    void Start(void* argument = nullptr);
    // Waits for the thread (when one is held) and forgets it. Returns the task.
    CWorkerThread* Close();
    // Sets the processor mask of the running thread; false when there is none
    // or the mask is refused.
    bool SetAffinity(const DWORD* mask);

    bool HasThread() const;
    void* Argument() const;
    Procedure GetProcedure() const;
    // The kernel id of the thread last started (0 before any).
    DWORD ThreadId() const;
    // The value the procedure returned, once the thread was closed.
    DWORD ExitCode() const;

private:
    // The task is shared between its owner and its own thread.
    mutable std::mutex m_;
    std::thread thread_;
    std::thread ended_;  // closed by its own procedure, still to be joined
    Procedure procedure_ = nullptr;
    void* argument_ = nullptr;
    DWORD threadId_ = 0;
    DWORD exitCode_ = 0;
};
