#pragma once
// The main frame over the fake controller, without a scene: settings in a
// folder of the test's own, boxes recorded, file choices answered at once.
#include "shell_fixtures.h"

#include "app/settings.h"
#include "frame/file_dialogs.h"
#include "frame/main_frame.h"
#include "frame/measuring_command.h"
#include "view/dravensk_view.h"

#include <engine/render_window.h>

#include <platform/notifier.h>

#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace shell_test {

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
        ensureWidgetsApplication();
        // The settings' folder is read once per process: each test starts empty.
        MachiningSettings()->clear();
        previousNotifier = platform::installNotifier(boxes);
        previousChooser = SetFileChooser([this](QWidget*, const FileChoice& choice) {
            choices.push_back(choice);
            return chosenPath;
        });
        SetMeasuringCommand(-1);
        frame = std::make_unique<CMainFrame>(controller.ProgramFolder());
        fakecon::ClearLog();
    }
    void TearDown() override {
        frame.reset();
        SetFileChooser(previousChooser);
        platform::installNotifier(previousNotifier);
        SetMeasuringCommand(-1);
    }

    // The 3D view's window, shown as in the running program (without a
    // scene the view keeps its container hidden).
    QWindow* ShownViewWindow() {
        QWindow* view = frame->View()->GetRenderWindow();
        for (QWidget* child : frame->View()->findChildren<QWidget*>())
            if (child->inherits("QWindowContainer")) child->show();
        QApplication::processEvents();
        return view;
    }

    // The box texts shown so far.
    std::vector<std::wstring> BoxTexts() const {
        std::vector<std::wstring> texts;
        for (const auto& box : boxes->requests()) texts.push_back(box.text);
        return texts;
    }
    // The fakecon lines that start with prefix.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : controller.Calls())
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }

    QTemporaryDir configHome;
    FakeController controller;
    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    FileChooser previousChooser;
    std::vector<FileChoice> choices;
    QString chosenPath;
    std::unique_ptr<CMainFrame> frame;
};

}  // namespace shell_test
