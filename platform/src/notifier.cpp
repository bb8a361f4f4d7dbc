/*
 * Routes message boxes to one process-wide notifier, or to the debug log when none is installed.
 * messageBox returns the notifier's answer, while postMessageBox hands the request over and
 * returns nothing. Both take their own shared_ptr through currentNotifier, so a notifier replaced
 * in the middle of a call lives until that call ends. RecordingNotifier stores what it is given
 * under its own mutex and replies with a preset answer.
 */
#include <platform/notifier.h>
#include <platform/log.h>

#include <utility>

namespace platform {

namespace {

std::mutex& notifierMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<Notifier>& installed()
{
    static std::shared_ptr<Notifier> notifier;
    return notifier;
}

// The affirmative button stands in for the user when no notifier can ask: YesNoCancel gives Yes,
// RetryCancel gives Retry, and OkCancel leaves the switch for Ok.
BoxAnswer defaultAnswer(BoxButtons buttons)
{
    switch (buttons) {
    case BoxButtons::YesNo:
    case BoxButtons::YesNoCancel:
        return BoxAnswer::Yes;
    case BoxButtons::RetryCancel:
        return BoxAnswer::Retry;
    case BoxButtons::Ok:
    case BoxButtons::OkCancel:
        break;
    }
    return BoxAnswer::Ok;
}

}  // namespace

// Hands back the notifier that was installed before, so that a caller can restore it later.
// Passing null uninstalls and brings back the log fallback.
std::shared_ptr<Notifier> installNotifier(std::shared_ptr<Notifier> notifier)
{
    std::lock_guard lk(notifierMutex());
    return std::exchange(installed(), std::move(notifier));
}

std::shared_ptr<Notifier> currentNotifier()
{
    std::lock_guard lk(notifierMutex());
    return installed();
}

BoxAnswer messageBox(const std::wstring& text, const std::wstring& caption, BoxButtons buttons,
                     BoxIcon icon)
{
    // Shown without the lock: a box may wait for the user for a long time.
    if (const auto notifier = currentNotifier())
        return notifier->show(MessageBoxRequest{text, caption, buttons, icon});
    debugLog(caption.empty() ? text : caption + L": " + text);
    return defaultAnswer(buttons);
}

void postMessageBox(const std::wstring& text, const std::wstring& caption, BoxIcon icon)
{
    if (const auto notifier = currentNotifier()) {
        notifier->post(MessageBoxRequest{text, caption, BoxButtons::Ok, icon});
        return;
    }
    debugLog(caption.empty() ? text : caption + L": " + text);
}

BoxAnswer RecordingNotifier::show(const MessageBoxRequest& request)
{
    std::lock_guard lk(m_);
    requests_.push_back(request);
    return answer_;
}

void RecordingNotifier::post(const MessageBoxRequest& request)
{
    std::lock_guard lk(m_);
    posted_.push_back(request);
}

// A copy made under the lock, so the caller can walk it while other threads go on posting.
std::vector<MessageBoxRequest> RecordingNotifier::posted() const
{
    std::lock_guard lk(m_);
    return posted_;
}

std::vector<MessageBoxRequest> RecordingNotifier::requests() const
{
    std::lock_guard lk(m_);
    return requests_;
}

void RecordingNotifier::setAnswer(BoxAnswer answer)
{
    std::lock_guard lk(m_);
    answer_ = answer;
}

}  // namespace platform
