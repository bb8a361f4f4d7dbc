#include <platform/message.h>

#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace platform {

namespace {

// The result slot of one SendMessage across threads; guarded by the
// receiver's mutex.
struct SendState {
    bool done = false;
    LRESULT result = 0;
};

struct Receiver {
    Receiver(MessageDispatcher& d, MessageHandler h) : dispatcher(&d), handler(std::move(h)) {}

    MessageDispatcher* const dispatcher;
    std::mutex m;
    std::condition_variable cv;  // handler finished, send completed, receiver gone
    MessageHandler handler;      // cleared once unregistered and idle
    bool alive = true;
    int running = 0;             // handler calls in progress (nested sends count)
    std::thread::id runningThread;
    int dispatcherUses = 0;      // Post/Send calls using the dispatcher right now
};

class Registry {
public:
    HWND add(std::shared_ptr<Receiver> r)
    {
        // Ids are never reused, so a stale handle cannot reach a newer receiver.
        const std::uintptr_t id = nextId_.fetch_add(1, std::memory_order_relaxed);
        std::lock_guard lk(m_);
        receivers_.emplace(id, std::move(r));
        return reinterpret_cast<HWND>(id);
    }

    std::shared_ptr<Receiver> find(HWND hwnd) const
    {
        std::lock_guard lk(m_);
        const auto it = receivers_.find(reinterpret_cast<std::uintptr_t>(hwnd));
        return it == receivers_.end() ? nullptr : it->second;
    }

    std::shared_ptr<Receiver> remove(HWND hwnd)
    {
        std::lock_guard lk(m_);
        const auto it = receivers_.find(reinterpret_cast<std::uintptr_t>(hwnd));
        if (it == receivers_.end())
            return nullptr;
        auto r = std::move(it->second);
        receivers_.erase(it);
        return r;
    }

private:
    mutable std::mutex m_;
    std::unordered_map<std::uintptr_t, std::shared_ptr<Receiver>> receivers_;
    std::atomic<std::uintptr_t> nextId_{1};
};

Registry& registry()
{
    // Never destroyed: receivers may be unregistered from static destructors.
    static Registry* const instance = new Registry;
    return *instance;
}

// Calls the handler unless the receiver is gone. When `send` is given, its
// result is stored in the same step that ends the call, so that a sender
// never mistakes a finished call for an unregistered receiver.
LRESULT deliver(Receiver& r, UINT msg, WPARAM wParam, LPARAM lParam, SendState* send)
{
    {
        std::lock_guard lk(r.m);
        if (!r.alive || !r.handler)
            return 0;
        ++r.running;
        r.runningThread = std::this_thread::get_id();
    }

    // Ends the call even when the handler throws, so unregisterWindow never waits forever.
    struct CallEnd {
        Receiver& r;
        SendState* send;
        LRESULT result = 0;
        ~CallEnd()
        {
            MessageHandler released;
            {
                std::lock_guard lk(r.m);
                if (--r.running == 0) {
                    r.runningThread = std::thread::id{};
                    if (!r.alive)
                        released = std::move(r.handler);  // unregistered from inside
                }
                if (send) {
                    send->done = true;
                    send->result = result;
                }
            }
            r.cv.notify_all();
        }
    } end{r, send};

    end.result = r.handler(msg, wParam, lParam);
    return end.result;
}

// The receiver's dispatcher while it may be used. unregisterWindow waits for
// every use to end, so that no dispatcher is touched after its registration
// ended (the owner may destroy it then).
class DispatcherUse {
public:
    explicit DispatcherUse(Receiver& r) : r_(r)
    {
        std::lock_guard lk(r_.m);
        if (r_.alive) {
            ++r_.dispatcherUses;
            dispatcher_ = r_.dispatcher;
        }
    }
    ~DispatcherUse()
    {
        if (!dispatcher_)
            return;
        {
            std::lock_guard lk(r_.m);
            --r_.dispatcherUses;
        }
        r_.cv.notify_all();
    }
    DispatcherUse(const DispatcherUse&) = delete;
    DispatcherUse& operator=(const DispatcherUse&) = delete;

    explicit operator bool() const { return dispatcher_ != nullptr; }
    MessageDispatcher* operator->() const { return dispatcher_; }

private:
    Receiver& r_;
    MessageDispatcher* dispatcher_ = nullptr;
};

// Owned only by the copies of a send task: when the last copy goes away
// without having run (the dispatcher refused or dropped it), the waiting
// sender is released with 0.
struct SendDropGuard {
    SendDropGuard(std::shared_ptr<Receiver> r, std::shared_ptr<SendState> s)
        : receiver(std::move(r)), state(std::move(s))
    {
    }
    SendDropGuard(const SendDropGuard&) = delete;
    SendDropGuard& operator=(const SendDropGuard&) = delete;
    ~SendDropGuard()
    {
        {
            std::lock_guard lk(receiver->m);
            state->done = true;
        }
        receiver->cv.notify_all();
    }

    const std::shared_ptr<Receiver> receiver;
    const std::shared_ptr<SendState> state;
};

}  // namespace

HWND registerWindow(MessageDispatcher& dispatcher, MessageHandler handler)
{
    return registry().add(std::make_shared<Receiver>(dispatcher, std::move(handler)));
}

void unregisterWindow(HWND hwnd)
{
    const auto r = registry().remove(hwnd);
    if (!r)
        return;
    const auto self = std::this_thread::get_id();
    MessageHandler released;
    {
        std::unique_lock lk(r->m);
        r->alive = false;
        r->cv.notify_all();  // waiting senders return 0
        // A handler running on another thread finishes first; one running on
        // this thread is our caller and cannot be waited for.
        r->cv.wait(lk, [&] {
            return r->dispatcherUses == 0 && (r->running == 0 || r->runningThread == self);
        });
        if (r->running == 0)
            released = std::move(r->handler);
    }
}

bool IsWindow(HWND hwnd)
{
    return hwnd != nullptr && registry().find(hwnd) != nullptr;
}

bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto r = registry().find(hwnd);
    if (!r)
        return false;
    const DispatcherUse dispatcher(*r);
    return dispatcher &&
           dispatcher->dispatch([r, msg, wParam, lParam] { deliver(*r, msg, wParam, lParam, nullptr); });
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    const auto r = registry().find(hwnd);
    if (!r)
        return 0;
    std::shared_ptr<SendState> state;
    {
        const DispatcherUse dispatcher(*r);
        if (!dispatcher)
            return 0;
        if (!dispatcher->isOwnThread()) {
            state = std::make_shared<SendState>();
            auto guard = std::make_shared<SendDropGuard>(r, state);
            if (!dispatcher->dispatch([r, state, guard, msg, wParam, lParam] {
                    deliver(*r, msg, wParam, lParam, state.get());
                }))
                return 0;
        }
    }
    if (!state)
        return deliver(*r, msg, wParam, lParam, nullptr);  // already on the receiver's thread

    // Waits only after the dispatcher use ended: unregisterWindow waits for that.
    std::unique_lock lk(r->m);
    r->cv.wait(lk, [&] { return state->done || !r->alive; });
    return state->done ? state->result : 0;
}

// ---------------------------------------------------------------------------

struct MessageLoop::State {
    struct Task {
        std::uint64_t seq;
        std::function<void()> fn;
    };

    std::mutex m;
    std::condition_variable cv;
    std::deque<Task> queue;
    std::uint64_t nextSeq = 0;
    bool quitRequested = false;
    std::uint64_t quitBefore = 0;  // run() ends before the task with this number
    bool stopped = false;
    std::thread::id runner;        // thread running the loop's tasks right now

    // Once stopped and nobody runs tasks any more, the rest will never run:
    // they are taken out to be destroyed outside the lock (destroying a send
    // task releases its waiting sender).
    std::deque<Task> dropIfStopped()
    {
        std::deque<Task> rest;
        if (stopped && runner == std::thread::id{})
            rest.swap(queue);
        return rest;
    }
};

namespace {

// Makes the calling thread the loop's thread while it runs tasks, and
// restores the one before (a task may process its own loop's tasks). Built and
// destroyed with the loop's mutex held through `lk`.
class RunnerScope {
public:
    RunnerScope(std::unique_lock<std::mutex>& lk, std::thread::id& runner)
        : lk_(lk), runner_(runner), saved_(runner)
    {
        runner_ = std::this_thread::get_id();
    }
    ~RunnerScope()
    {
        if (!lk_.owns_lock())
            lk_.lock();  // a task threw
        runner_ = saved_;
    }
    RunnerScope(const RunnerScope&) = delete;
    RunnerScope& operator=(const RunnerScope&) = delete;

private:
    std::unique_lock<std::mutex>& lk_;
    std::thread::id& runner_;
    std::thread::id saved_;
};

}  // namespace

MessageLoop::MessageLoop() : state_(std::make_shared<State>()) {}

MessageLoop::~MessageLoop()
{
    stop();
}

void MessageLoop::start()
{
    {
        std::lock_guard lk(state_->m);
        if (state_->stopped || thread_.joinable())
            return;
    }
    thread_ = std::thread([this] { run(); });
}

void MessageLoop::run()
{
    State& s = *state_;
    std::unique_lock lk(s.m);
    {
        RunnerScope scope(lk, s.runner);
        for (;;) {
            s.cv.wait(lk, [&] { return !s.queue.empty() || s.quitRequested; });
            if (s.quitRequested && (s.queue.empty() || s.queue.front().seq >= s.quitBefore))
                break;
            std::function<void()> task = std::move(s.queue.front().fn);
            s.queue.pop_front();
            lk.unlock();
            task();
            task = nullptr;
            lk.lock();
        }
        s.quitRequested = false;
    }
    std::deque<State::Task> dropped = s.dropIfStopped();
    lk.unlock();
}

void MessageLoop::quit()
{
    {
        std::lock_guard lk(state_->m);
        if (!state_->quitRequested) {
            state_->quitRequested = true;
            state_->quitBefore = state_->nextSeq;
        }
    }
    state_->cv.notify_all();
}

void MessageLoop::stop()
{
    {
        std::lock_guard lk(state_->m);
        state_->stopped = true;
        if (!state_->quitRequested) {
            state_->quitRequested = true;
            state_->quitBefore = state_->nextSeq;
        }
    }
    state_->cv.notify_all();
    // A task that stops its own loop cannot wait for it; the destructor joins.
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
    std::deque<State::Task> dropped;
    {
        // A run() on a caller's thread still finishes the tasks queued before
        // stop and drops the rest itself.
        std::lock_guard lk(state_->m);
        dropped = state_->dropIfStopped();
    }
}

int MessageLoop::processPending()
{
    State& s = *state_;
    int ran = 0;
    std::unique_lock lk(s.m);
    {
        RunnerScope scope(lk, s.runner);
        const std::uint64_t limit = s.nextSeq;
        while (!s.queue.empty() && s.queue.front().seq < limit) {
            std::function<void()> task = std::move(s.queue.front().fn);
            s.queue.pop_front();
            lk.unlock();
            task();
            task = nullptr;
            ++ran;
            lk.lock();
        }
    }
    std::deque<State::Task> dropped = s.dropIfStopped();
    lk.unlock();
    return ran;
}

bool MessageLoop::dispatch(std::function<void()> task)
{
    {
        std::lock_guard lk(state_->m);
        if (state_->stopped)
            return false;
        state_->queue.push_back({state_->nextSeq++, std::move(task)});
    }
    state_->cv.notify_one();
    return true;
}

bool MessageLoop::isOwnThread() const
{
    std::lock_guard lk(state_->m);
    return state_->runner == std::this_thread::get_id();
}

}  // namespace platform
