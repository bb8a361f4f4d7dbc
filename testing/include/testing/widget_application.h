#pragma once
// The widget application that dialog tests need (the test environment makes
// it offscreen), with the program folder pointed at the build's, and a way to
// act on a dialog that the code under test shows modally. The test program
// links Qt6::Widgets itself.
#include <testing/gui_application.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace testing_support {

inline void ensureWidgetApplication() { ensureApplication<QApplication>(); }

// Runs action on the dialog that is about to be shown modally, as soon as it
// is the active modal widget; the action closes it, so the modal call
// returns.
inline void whenModalShown(std::function<void(QWidget*)> action)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

}  // namespace testing_support
