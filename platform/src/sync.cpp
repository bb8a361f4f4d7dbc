#include <platform/sync.h>

namespace platform {

// Each thread that wants the mutex draws a ticket; a full unlock serves the
// next ticket. A thread that unlocks and locks again therefore queues behind
// every thread that was already waiting instead of winning the race for it.
// Only the owner ever stores its own id in owner_, so a thread finding its id
// there owns the mutex.

void RecursiveMutex::lock()
{
    const auto self = std::this_thread::get_id();
    if (owner_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return;
    }
    const std::uint64_t ticket = nextTicket_.fetch_add(1, std::memory_order_relaxed);
    if (serving_.load(std::memory_order_acquire) != ticket) {
        std::unique_lock lk(m_);
        cv_.wait(lk, [&] { return serving_.load(std::memory_order_acquire) == ticket; });
    }
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
}

bool RecursiveMutex::try_lock()
{
    const auto self = std::this_thread::get_id();
    if (owner_.load(std::memory_order_relaxed) == self) {
        ++depth_;
        return true;
    }
    // Free and nobody queued: then the next ticket is the one being served.
    std::uint64_t ticket = serving_.load(std::memory_order_acquire);
    if (!nextTicket_.compare_exchange_strong(ticket, ticket + 1, std::memory_order_acquire,
                                             std::memory_order_relaxed))
        return false;
    owner_.store(self, std::memory_order_relaxed);
    depth_ = 1;
    return true;
}

void RecursiveMutex::unlock()
{
    if (owner_.load(std::memory_order_relaxed) != std::this_thread::get_id() || depth_ == 0)
        return;  // not ours: like releasing a mutex one does not own, refused
    if (--depth_ > 0)
        return;
    owner_.store(std::thread::id{}, std::memory_order_relaxed);
    std::uint64_t next;
    {
        // Under m_, so that a waiter between its check and its sleep cannot miss it.
        std::lock_guard lk(m_);
        next = serving_.fetch_add(1, std::memory_order_release) + 1;
    }
    if (nextTicket_.load(std::memory_order_relaxed) != next)
        cv_.notify_all();
}

bool RecursiveMutex::ownedByCurrentThread() const
{
    return owner_.load(std::memory_order_relaxed) == std::this_thread::get_id();
}

Event::Event(bool manualReset, bool initiallySignalled)
    : manual_(manualReset), signalled_(initiallySignalled)
{
}

void Event::set()
{
    {
        std::lock_guard lk(m_);
        signalled_ = true;
    }
    if (manual_)
        cv_.notify_all();
    else
        cv_.notify_one();
}

void Event::reset()
{
    std::lock_guard lk(m_);
    signalled_ = false;
}

bool Event::isSet() const
{
    std::lock_guard lk(m_);
    return signalled_;
}

void Event::wait()
{
    std::unique_lock lk(m_);
    cv_.wait(lk, [&] { return signalled_; });
    if (!manual_)
        signalled_ = false;
}

bool Event::waitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lk(m_);
    if (!cv_.wait_for(lk, timeout, [&] { return signalled_; }))
        return false;
    if (!manual_)
        signalled_ = false;
    return true;
}

}  // namespace platform
