#pragma once
// The Qt side of the message module: a dispatcher that runs tasks from the Qt
// event loop of the GUI thread, and the binding of Qt objects (widgets,
// windows) to HWND receivers, so that PostMessage/SendMessage reach them.
#include <platform/message.h>

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <mutex>

namespace platform::qt {

// Runs tasks as queued events of a context object living on one thread. Tasks
// dispatched after the dispatcher is gone, or before the thread runs an event
// loop, wait in Qt's queue or are dropped with the context.
class QtDispatcher final : public MessageDispatcher {
public:
    // The context is created on the calling thread, whose event loop then
    // runs the tasks.
    QtDispatcher();
    ~QtDispatcher() override;
    QtDispatcher(const QtDispatcher&) = delete;
    QtDispatcher& operator=(const QtDispatcher&) = delete;

    bool dispatch(std::function<void()> task) override;
    bool isOwnThread() const override;

private:
    mutable std::mutex m_;
    QObject* context_;
};

// The dispatcher of the application's GUI thread (needs a QCoreApplication;
// the first call must come from the GUI thread). Lives to the end of the
// process.
QtDispatcher& guiDispatcher();

// Registers object (living on the GUI thread) as a receiver with handler.
// The handle is unregistered when the object is destroyed, or earlier with
// unbindWindow. A second bind of the same object replaces the first.
HWND bindWindow(QObject* object, MessageHandler handler);
void unbindWindow(QObject* object);
// The handle bound to object, or nullptr.
HWND windowOf(const QObject* object);
// The object bound to hwnd, or nullptr (also once it is destroyed).
QObject* objectOf(HWND hwnd);

}  // namespace platform::qt
