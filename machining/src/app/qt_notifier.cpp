/*
 * Shows message boxes for callers on any thread, or logs them and picks a fixed answer. QtNotifier
 * runs the box directly on the GUI thread; from elsewhere it dispatches the request there, and
 * show waits for the answer through a promise while post does not wait. The platform's button and
 * icon sets are translated to Qt's on the way in, and the pressed button on the way out.
 * DefaultAnswer serves both the logging notifier and a box that could not be shown.
 */
#include "app/qt_notifier.h"

#include <platform/codec.h>
#include <platform/qt/qt_dispatcher.h>

#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>

namespace {

using platform::BoxAnswer;
using platform::BoxButtons;

// Picks the affirmative button of each set, so an unshown YesNoCancel box counts as Yes, not
// Cancel.
BoxAnswer DefaultAnswer(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::Ok:
    case BoxButtons::OkCancel: return BoxAnswer::Ok;
    case BoxButtons::YesNo:
    case BoxButtons::YesNoCancel: return BoxAnswer::Yes;
    case BoxButtons::RetryCancel: return BoxAnswer::Retry;
    }
    return BoxAnswer::Ok;
}

QMessageBox::StandardButtons Buttons(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::Ok: return QMessageBox::Ok;
    case BoxButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon Icon(platform::BoxIcon icon) {
    switch (icon) {
    case platform::BoxIcon::None: return QMessageBox::NoIcon;
    case platform::BoxIcon::Information: return QMessageBox::Information;
    case platform::BoxIcon::Warning: return QMessageBox::Warning;
    case platform::BoxIcon::Error: return QMessageBox::Critical;
    case platform::BoxIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Ok and any button not listed come back as Ok.
BoxAnswer Answer(int button) {
    switch (button) {
    case QMessageBox::Cancel: return BoxAnswer::Cancel;
    case QMessageBox::Yes: return BoxAnswer::Yes;
    case QMessageBox::No: return BoxAnswer::No;
    case QMessageBox::Retry: return BoxAnswer::Retry;
    default: return BoxAnswer::Ok;
    }
}

BoxAnswer ShowBox(const platform::MessageBoxRequest& request) {
    QMessageBox box(Icon(request.icon), QString::fromStdWString(request.caption),
                    QString::fromStdWString(request.text), Buttons(request.buttons));
    return Answer(box.exec());
}

}  // namespace

BoxAnswer QtNotifier::show(const platform::MessageBoxRequest& request) {
    auto& gui = platform::qt::guiDispatcher();
    // Dispatching from the GUI thread and then waiting would block the very thread that has to run
    // the box.
    if (gui.isOwnThread()) return ShowBox(request);
    // A task dropped unrun breaks the promise instead of leaving the caller waiting.
    auto answer = std::make_shared<std::promise<BoxAnswer>>();
    auto future = answer->get_future();
    // The task holds its own copies of the request and the promise pointer. A refused dispatch
    // returns at once, since nothing would ever set the answer.
    if (!gui.dispatch([answer, request] { answer->set_value(ShowBox(request)); })) return DefaultAnswer(request.buttons);
    // Leaves the task as the promise's only owner. If this reference stayed, a dropped task would
    // not break the promise and get() would wait forever.
    answer.reset();
    try {
        return future.get();
    } catch (const std::future_error&) {
        return DefaultAnswer(request.buttons);
    }
}

// The request is copied because the caller may be gone when the box opens; the answer is
// discarded.
void QtNotifier::post(const platform::MessageBoxRequest& request) {
    platform::qt::guiDispatcher().dispatch([request] { ShowBox(request); });
}

BoxAnswer LoggingNotifier::show(const platform::MessageBoxRequest& request) {
    std::fprintf(stderr, "box: %s: %s\n", platform::wideToUtf8(request.caption).c_str(),
                 platform::wideToUtf8(request.text).c_str());
    std::fflush(stderr);
    return DefaultAnswer(request.buttons);
}

std::shared_ptr<platform::Notifier> MakeProgramNotifier() {
    const char* boxes = std::getenv("NCSIM_BOXES");
    // Only the exact value "log" selects logging; unset or anything else gives real boxes.
    if (boxes && std::strcmp(boxes, "log") == 0) return std::make_shared<LoggingNotifier>();
    return std::make_shared<QtNotifier>();
}
