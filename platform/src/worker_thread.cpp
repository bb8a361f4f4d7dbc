#include <platform/worker_thread.h>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <system_error>
#include <utility>

CWorkerThread::CWorkerThread(Procedure procedure, void* argument)
{
    Init(procedure, argument);
}

CWorkerThread::~CWorkerThread()
{
    const auto self = std::this_thread::get_id();
    std::thread running, ended;
    {
        std::lock_guard lk(m_);
        running = std::move(thread_);
        ended = std::move(ended_);
    }
    if (running.get_id() == self || ended.get_id() == self) {
        // Joining would wait for ourselves and detaching is not allowed.
        std::fputs("CWorkerThread destroyed by its own thread\n", stderr);
        std::abort();
    }
    if (running.joinable())
        running.join();
    if (ended.joinable())
        ended.join();
}

void CWorkerThread::Init(Procedure procedure, void* argument)
{
    Close();
    std::lock_guard lk(m_);
    procedure_ = procedure;
    argument_ = argument;
    threadId_ = 0;
    exitCode_ = 0;
}

void CWorkerThread::Start(void* argument)
{
    const auto self = std::this_thread::get_id();
    std::unique_lock lk(m_);
    if (argument != nullptr)
        argument_ = argument;
    if (thread_.joinable())
        return;
    if (ended_.joinable() && ended_.get_id() != self) {
        // The previous run closed its own task; it ends before the next one
        // begins, so that one task never runs twice at once.
        std::thread previous = std::move(ended_);
        lk.unlock();
        previous.join();
        lk.lock();
        if (thread_.joinable())
            return;  // another caller started it meanwhile
    }
    if (procedure_ == nullptr)
        return;

    std::promise<void> ready;
    std::future<void> started = ready.get_future();
    try {
        thread_ = std::thread([this, procedure = procedure_, ready = std::move(ready)]() mutable {
            {
                std::lock_guard lk(m_);
                threadId_ = static_cast<DWORD>(gettid());
            }
            ready.set_value();
            const DWORD code = procedure(this);
            std::lock_guard lk(m_);
            exitCode_ = code;
        });
    } catch (const std::system_error&) {
        return;  // no thread could be created: the task holds none
    }
    lk.unlock();
    started.wait();  // the thread id is known when Start returns
}

CWorkerThread* CWorkerThread::Close()
{
    const auto self = std::this_thread::get_id();
    std::thread running, ended;
    {
        std::lock_guard lk(m_);
        running = std::move(thread_);
        ended = std::move(ended_);
        // A procedure closing its own task cannot wait for itself: its thread
        // is kept to be joined from outside.
        if (running.get_id() == self)
            ended_ = std::move(running);
        else if (ended.get_id() == self)
            ended_ = std::move(ended);
    }
    if (running.joinable())
        running.join();
    if (ended.joinable())
        ended.join();
    return this;
}

bool CWorkerThread::SetAffinity(const DWORD* mask)
{
    if (mask == nullptr)
        return false;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (unsigned cpu = 0; cpu < 32; ++cpu)
        if ((*mask >> cpu) & 1u)
            CPU_SET(cpu, &set);
    std::lock_guard lk(m_);
    if (!thread_.joinable())
        return false;
    return pthread_setaffinity_np(thread_.native_handle(), sizeof set, &set) == 0;
}

bool CWorkerThread::HasThread() const
{
    std::lock_guard lk(m_);
    return thread_.joinable();
}

void* CWorkerThread::Argument() const
{
    std::lock_guard lk(m_);
    return argument_;
}

CWorkerThread::Procedure CWorkerThread::GetProcedure() const
{
    std::lock_guard lk(m_);
    return procedure_;
}

DWORD CWorkerThread::ThreadId() const
{
    std::lock_guard lk(m_);
    return threadId_;
}

DWORD CWorkerThread::ExitCode() const
{
    std::lock_guard lk(m_);
    return exitCode_;
}
