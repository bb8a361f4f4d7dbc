#include "update/update_check_thread.h"

#include <platform/message.h>

namespace options {

std::atomic<bool> UpdateCheckThread::running_{false};

UpdateCheckThread::~UpdateCheckThread()
{
    Stop();
}

bool UpdateCheckThread::Running()
{
    return running_.load();
}

bool UpdateCheckThread::Start(std::wstring address, HWND page)
{
    if (running_.exchange(true))
        return false;
    if (thread_.joinable())
        thread_.join();  // the last check has reported; its thread is ending
    stopping_ = false;
    UpdateExchange* exchange = nullptr;
    {
        const std::lock_guard lock(m_);
        exchange_ = std::make_unique<UpdateExchange>();  // the last one's thread has been joined
        exchange = exchange_.get();
    }
    thread_ = std::thread([this, exchange, address = std::move(address), page] {
        UpdateReply reply = exchange->run(address);
        if (reply.text) {
            const std::lock_guard lock(m_);
            reply_ = std::move(reply.text);
        }
        // Cleared before the report, so that the page may start the next
        // check as soon as it has the result.
        running_ = false;
        if (!stopping_)
            platform::PostMessage(page, reply.completed ? WM_UPDATE_DONE : WM_UPDATE_CHECK_FAILED, 0, 0);
    });
    return true;
}

void UpdateCheckThread::Stop()
{
    stopping_ = true;
    {
        const std::lock_guard lock(m_);
        if (exchange_)
            exchange_->abort();
    }
    if (thread_.joinable())
        thread_.join();
}

std::optional<std::wstring> UpdateCheckThread::TakeReply()
{
    const std::lock_guard lock(m_);
    return std::exchange(reply_, std::nullopt);
}

}  // namespace options
