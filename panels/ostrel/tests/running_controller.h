#pragma once
// The real controller as a host starts it for its panels: the build's program
// folder, a fresh user data folder, a recording notifier, the system
// controller with its data folder in the fresh user data folder, and the
// machine controller (no scene). And the widget
// application the windows need. Everything is undone at the end.
#include <controllor/con.h>
#include <platform/notifier.h>
#include <platform/paths.h>
#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

class RunningController : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::ensureWidgetApplication(); }

    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            oldDataHome_ = old;
        ::setenv("XDG_DATA_HOME", dataHome_.path().c_str(), 1);
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        previousNotifier_ = platform::installNotifier(boxes);
        conSysInitializeSysController();
        *conSysGetLanguageCode() = 1;
        int tag = static_cast<int>(0xF0F0F0F0u);
        ASSERT_EQ(conInitializeController(&tag), 1);
        // The data folder is set by the first copy, as at a host's start;
        // before it the controller's tables would go to the file-system root.
        int none = 0;
        ASSERT_EQ(conCopySysData(nullptr, &none), 1);
    }

    void TearDown() override
    {
        conQuitControllerThreads();
        conUninitializeController();
        conSysUninitializeSysController();
        platform::installNotifier(previousNotifier_);
        platform::setProgramFolderOverride({});
        if (oldDataHome_)
            ::setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    // Runs the GUI thread's queued events for a while.
    static void Spin(int ms = 20)
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    }

    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();

private:
    testing_support::TempDir dataHome_{"ncsim-panels-data"};
    std::optional<std::string> oldDataHome_;
    std::shared_ptr<platform::Notifier> previousNotifier_;
};
