#pragma once
// The program's message boxes: a QMessageBox on the GUI thread, asked for
// from any thread. With NCSIM_BOXES=log the boxes are printed to stderr and
// answered with their default button instead (scripts, tests).
#include <platform/notifier.h>

#include <memory>

class QtNotifier final : public platform::Notifier {
public:
    platform::BoxAnswer show(const platform::MessageBoxRequest& request) override;
    void post(const platform::MessageBoxRequest& request) override;
};

// Prints each box as "box: CAPTION: TEXT" and answers with the default button.
class LoggingNotifier final : public platform::Notifier {
public:
    platform::BoxAnswer show(const platform::MessageBoxRequest& request) override;
    void post(const platform::MessageBoxRequest& request) override { show(request); }
};

// The notifier NCSIM_BOXES asks for.
std::shared_ptr<platform::Notifier> MakeProgramNotifier();
