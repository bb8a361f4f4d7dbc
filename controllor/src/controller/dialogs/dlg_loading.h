#pragma once
// CDlgLoading: the modal progress dialog of a cycle start. The run thread
// parses the program and builds its tool path while the dialog shows how far
// it got; the thread reaches the dialog only through its window handle (sent
// progress and phase messages, a posted close), handled on the GUI thread.
// Keys do nothing, so the operator cannot dismiss it by Enter or Escape; Stop
// ends the run and closes it.
#include <platform/wintypes.h>

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

class CDlgLoading : public QDialog {
public:
    // stop: what Stop does before the dialog closes (stop the interpreter and
    // the cycle). The dialog is bound as a window at once (windowOf(this)).
    explicit CDlgLoading(std::function<void()> stop, QWidget* parent = nullptr);
    // Unbinds the window first: a sender still waiting gets 0.
    ~CDlgLoading() override;

    // The window messages of the run: range, position, phase texts, close.
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnStop();

    std::function<void()> stop_;
    QLabel* phase_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* line_ = nullptr;
    QLabel* lineCount_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* stopButton_ = nullptr;
};
