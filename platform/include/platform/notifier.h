#pragma once
// Message boxes from any thread. The Qt notifier shows a modal box on the GUI
// thread and returns the answer; without one installed, boxes are logged and
// answered with their default button. Tests install a RecordingNotifier.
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
};

// The process-wide notifier. install() returns the previous one.
std::shared_ptr<Notifier> installNotifier(std::shared_ptr<Notifier> notifier);
std::shared_ptr<Notifier> currentNotifier();

// Shows a box through the current notifier.
BoxAnswer messageBox(const std::wstring& text, const std::wstring& caption = {},
                     BoxButtons buttons = BoxButtons::Ok, BoxIcon icon = BoxIcon::None);

// Records every request and answers with a fixed answer.
class RecordingNotifier final : public Notifier {
public:
    explicit RecordingNotifier(BoxAnswer answer = BoxAnswer::Ok) : answer_(answer) {}
    BoxAnswer show(const MessageBoxRequest& request) override;
    std::vector<MessageBoxRequest> requests() const;
    void setAnswer(BoxAnswer answer);

private:
    mutable std::mutex m_;
    std::vector<MessageBoxRequest> requests_;
    BoxAnswer answer_;
};

}  // namespace platform
