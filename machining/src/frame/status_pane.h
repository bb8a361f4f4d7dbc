#pragma once
// A status bar pane that runs its command when clicked.
#include <QLabel>

#include <functional>

class StatusPane : public QLabel {
public:
    StatusPane(const QString& text, std::function<void()> onClick, QWidget* parent);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void()> onClick_;
};
