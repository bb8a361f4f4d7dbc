#pragma once
// One request for the latest version: an HTTP(S) GET of the update address,
// run on the calling thread with an event loop of its own. Another thread may
// abort it at any time; run() then returns promptly.
#include <QObject>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace options {

struct UpdateReply {
    // The server answered (whatever the status); false for a bad address, a
    // network failure, the time-out or an abort.
    bool completed = false;
    int status = 0;
    // The answer's text, for status 200 only.
    std::optional<std::wstring> text;
};

class UpdateExchange {
public:
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;  // the rest of a longer answer is dropped
    static constexpr int kTimeoutMs = 30'000;                 // without any data from the server

    // Only http and https addresses are asked.
    UpdateReply run(std::wstring_view address);
    // Ends a running or later run() as failed. Any thread.
    void abort();

private:
    std::mutex m_;
    bool aborted_ = false;
    QObject* loop_ = nullptr;  // the running run()'s event loop
};

}  // namespace options
