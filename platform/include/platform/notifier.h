#pragma once
// Message boxes from any thread. The Qt notifier shows a modal box on the GUI
// thread and returns the answer; without one installed, boxes are logged and
// answered with their default button. Posted boxes (OK only) return at once
// and are shown later on the GUI thread, so a caller holding a lock never
// waits for the user. Tests install a RecordingNotifier.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class BoxIcon { None, Information, Warning, Error, Question };
enum class BoxAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageBoxRequest {
    std::wstring text;
    std::wstring caption;
    BoxButtons buttons = BoxButtons::Ok;
    BoxIcon icon = BoxIcon::None;
};

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual BoxAnswer show(const MessageBoxRequest& request) = 0;
    // Queues an OK-only box and returns without waiting for it.
    virtual void post(const MessageBoxRequest& request) = 0;
};

// The process-wide notifier. install() returns the previous one.
std::shared_ptr<Notifier> installNotifier(std::shared_ptr<Notifier> notifier);
std::shared_ptr<Notifier> currentNotifier();

// Shows a box through the current notifier.
BoxAnswer messageBox(const std::wstring& text, const std::wstring& caption = {},
                     BoxButtons buttons = BoxButtons::Ok, BoxIcon icon = BoxIcon::None);

// Posts an OK-only box through the current notifier and returns at once.
void postMessageBox(const std::wstring& text, const std::wstring& caption = {}, BoxIcon icon = BoxIcon::None);

// Records every request and answers with a fixed answer.
class RecordingNotifier final : public Notifier {
public:
    explicit RecordingNotifier(BoxAnswer answer = BoxAnswer::Ok) : answer_(answer) {}
    BoxAnswer show(const MessageBoxRequest& request) override;
    void post(const MessageBoxRequest& request) override;
    // The boxes shown, and separately those posted, in order.
    std::vector<MessageBoxRequest> requests() const;
    std::vector<MessageBoxRequest> posted() const;
    void setAnswer(BoxAnswer answer);

private:
    mutable std::mutex m_;
    std::vector<MessageBoxRequest> requests_;
    std::vector<MessageBoxRequest> posted_;
    BoxAnswer answer_;
};

}  // namespace platform
