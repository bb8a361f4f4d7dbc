/*
 * Receives notifications on a message loop of its own and records each with copies of its texts.
 * The handler runs on the loop while tests read from their own thread, so the notices and the
 * answer are shared under a mutex. Posted texts go back through the returner once copied.
 */
#include <testing/recording_window.h>

#include <future>

namespace recording_window {

namespace {

// Notifications whose lParam is a posted text the receiver gives back.
bool CarriesPostedText(UINT id)
{
    return id >= WM_USER + 301 && id <= WM_USER + 306;  // position readouts and run clock
}

constexpr UINT kRunTime = WM_USER + 306;
constexpr UINT kAlarm = WM_USER + 311;
constexpr UINT kClampLoad = WM_USER + 1081;  // the clamp dialog's model file name, valid during the send

}  // namespace

RecordingWindow::RecordingWindow(TextReturner returnText) : returnText_(returnText)
{
    loop_.start();
    hwnd_ = platform::registerWindow(
        loop_, [this](UINT id, WPARAM wParam, LPARAM lParam) { return handle(id, wParam, lParam); });
}

RecordingWindow::~RecordingWindow()
{
    close();
    loop_.stop();
}

LRESULT RecordingWindow::handle(UINT id, WPARAM wParam, LPARAM lParam)
{
    Notice notice{id, wParam, lParam, {}, {}};
    auto* lText = reinterpret_cast<wchar_t*>(lParam);
    // Only the run-clock message carries a text in wParam; for other ids it is not read as a
    // pointer.
    auto* wText = id == kRunTime ? reinterpret_cast<wchar_t*>(wParam) : nullptr;
    if ((CarriesPostedText(id) || id == kAlarm || id == kClampLoad) && lText != nullptr)
        notice.lParamText = lText;
    if (wText != nullptr)
        notice.wParamText = wText;
    LRESULT answer = 0;
    {
        std::lock_guard lock(mutex_);
        notices_.push_back(std::move(notice));
        // Read under the lock, since setAnswer may run on another thread.
        answer = answer_;
    }
    // Comes after the copies, as the texts may be gone once returned, and outside the lock. Alarm
    // and clamp texts are copied but not given back.
    if (CarriesPostedText(id) && returnText_ != nullptr) {
        if (wText != nullptr)
            returnText_(wText);
        if (lText != nullptr)
            returnText_(lText);
    }
    return answer;
}

void RecordingWindow::flush()
{
    std::promise<void> done;
    auto handled = done.get_future();
    if (loop_.dispatch([&done] { done.set_value(); }))
        handled.wait();
}

std::vector<Notice> RecordingWindow::notices() const
{
    std::lock_guard lock(mutex_);
    return notices_;
}

std::vector<Notice> RecordingWindow::arrived(UINT id)
{
    // Without this, messages posted just before the call could still be queued and be left out.
    flush();
    std::vector<Notice> out;
    for (const Notice& notice : notices())
        if (notice.id == id)
            out.push_back(notice);
    return out;
}

std::vector<UINT> RecordingWindow::ids() const
{
    std::lock_guard lock(mutex_);
    std::vector<UINT> ids;
    for (const Notice& notice : notices_)
        ids.push_back(notice.id);
    return ids;
}

void RecordingWindow::clear()
{
    std::lock_guard lock(mutex_);
    notices_.clear();
}

void RecordingWindow::setAnswer(LRESULT answer)
{
    std::lock_guard lock(mutex_);
    answer_ = answer;
}

void RecordingWindow::close()
{
    if (hwnd_ != nullptr)
        platform::unregisterWindow(hwnd_);
    // Makes a second close do nothing, as when the destructor follows an explicit close.
    hwnd_ = nullptr;
}

}  // namespace recording_window
