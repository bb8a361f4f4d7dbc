#pragma once
// Window messages between threads. An HWND is an opaque handle of a receiver
// that is bound to one thread (its dispatcher). PostMessage queues a message
// for that thread, order kept; SendMessage runs the handler on that thread and
// waits for its result (a direct call when the caller is already there).
// Qt windows register through the Qt adapter; tests and worker threads use
// MessageLoop.
#include <platform/wintypes.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

using MessageHandler = std::function<LRESULT(UINT msg, WPARAM wParam, LPARAM lParam)>;

// Runs tasks on one thread. Implementations: MessageLoop here, the Qt adapter
// (the GUI thread's event loop) later.
class MessageDispatcher {
public:
    virtual ~MessageDispatcher() = default;
    // Queues a task for the dispatcher's thread. False when the dispatcher no
    // longer runs tasks (the task is dropped).
    virtual bool dispatch(std::function<void()> task) = 0;
    // True on the dispatcher's own thread.
    virtual bool isOwnThread() const = 0;
};

// Registers a receiver; the handle stays valid until unregisterWindow.
// The dispatcher must outlive the registration.
HWND registerWindow(MessageDispatcher& dispatcher, MessageHandler handler);
// After it returns the handler is never called again; posted messages not yet
// delivered are dropped and waiting senders get 0. Called from the
// dispatcher's thread it may be used inside the handler itself.
void unregisterWindow(HWND hwnd);

bool IsWindow(HWND hwnd);
// False when hwnd is not a registered receiver.
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// 0 when hwnd is not a registered receiver or goes away before handling.
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// A dispatcher with its own queue. Either run() it on a thread of the
// caller's choosing, or start() its own thread (joined by stop() and by the
// destructor). Tasks arriving after stop() are refused.
class MessageLoop final : public MessageDispatcher {
public:
    MessageLoop();
    ~MessageLoop() override;
    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;

    void start();            // runs the loop on a thread of its own
    void run();              // runs the loop on the calling thread until quit()
    void quit();             // ends run() once the tasks queued so far are done
    void stop();             // quit() and join the own thread; refuses new tasks
    // Runs the tasks queued so far on the calling thread (which becomes the
    // loop's thread while it does). Returns how many ran.
    int processPending();

    bool dispatch(std::function<void()> task) override;
    bool isOwnThread() const override;

private:
    struct State;
    std::shared_ptr<State> state_;
    std::thread thread_;
};

}  // namespace platform
