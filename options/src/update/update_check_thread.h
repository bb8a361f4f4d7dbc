#pragma once
// The update page's worker: runs one exchange on a thread of its own and
// reports to the page by posting WM_UPDATE_DONE (the server answered,
// whatever the status) or WM_UPDATE_CHECK_FAILED. One check runs at a time
// in the process. The owner joins the thread (Stop, or the destructor).
#include "update/update_exchange.h"

#include <platform/wintypes.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace options {

constexpr UINT WM_UPDATE_DONE = WM_USER + 500;
constexpr UINT WM_UPDATE_CHECK_FAILED = WM_USER + 501;

class UpdateCheckThread {
public:
    UpdateCheckThread() = default;
    ~UpdateCheckThread();
    UpdateCheckThread(const UpdateCheckThread&) = delete;
    UpdateCheckThread& operator=(const UpdateCheckThread&) = delete;

    // True while a check runs anywhere in the process.
    static bool Running();
    // Starts a check of address reporting to page; false (and nothing
    // started) while a check runs.
    bool Start(std::wstring address, HWND page);
    // Aborts a running check without a report and waits for its thread.
    void Stop();
    // The text of the last answer with status 200, once.
    std::optional<std::wstring> TakeReply();

private:
    static std::atomic<bool> running_;
    std::thread thread_;
    std::mutex m_;
    std::unique_ptr<UpdateExchange> exchange_;  // of the current or last check
    std::optional<std::wstring> reply_;
    std::atomic<bool> stopping_{false};
};

}  // namespace options
