#pragma once
// The main program has no keyboard shortcuts: every key pressed in the main
// window or in the second-monitor window belongs to the control panel. An
// application event filter takes each such key press (and the shortcut
// check before it), hands the press to the key sink and consumes it, so no
// shortcut, mnemonic or widget of those windows sees it. Dialogs and message
// boxes are windows of their own and keep their keys. GUI thread only.
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QKeyEvent;
class QWidget;
class QWindow;

using KeySink = std::function<void(const QKeyEvent&)>;

class KeyFilter : public QObject {
public:
    // Installs itself on the application.
    explicit KeyFilter(QObject* parent = nullptr);
    ~KeyFilter() override;

    // The windows whose keys are taken (the main window, the second-monitor window).
    void Watch(QWidget* window);
    void Unwatch(QWidget* window);
    // Where the keys go; an empty sink drops them (they are consumed still).
    void SetSink(KeySink sink) { sink_ = std::move(sink); }

protected:
    bool eventFilter(QObject* target, QEvent* event) override;

private:
    bool IsWatched(QObject* target) const;
    bool IsWatchedWindow(QWindow* window) const;

    std::vector<QPointer<QWidget>> windows_;
    KeySink sink_;
};
