#pragma once
// A scratch program folder and user data folder for one controller test:
// the program folder is pointed at a temp folder (language files and
// config.ini written by the test), XDG_DATA_HOME at another, and a recording
// notifier answers the message boxes. Everything is restored at the end.
#include "controller/controller_config.h"
#include "controller/host_links.h"

#include <controllor/con.h>
#include <platform/notifier.h>
#include <platform/paths.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

class ScratchProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            oldDataHome_ = old;
        ::setenv("XDG_DATA_HOME", dataHome.path().c_str(), 1);
        platform::setProgramFolderOverride(program.path());
        previousNotifier_ = platform::installNotifier(boxes);
        ResetConfigForTest();
        HostLinks().Clear();
    }

    void TearDown() override
    {
        conSysUninitializeSysController();
        HostLinks().Clear();
        ResetConfigForTest();
        platform::installNotifier(previousNotifier_);
        platform::setProgramFolderOverride({});
        if (oldDataHome_)
            ::setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    // Writes language/<file> of the program folder.
    void WriteLanguage(const std::string& file, const std::string& text) const
    {
        program.write("language/" + file, text);
    }
    void WriteConfig(const std::string& text) const { program.write("config.ini", text); }

    // Creates the system controller on the scratch folder (config.ini is
    // read for its key name, so write it first when it matters).
    static void StartSystemController() { conSysInitializeSysController(); }

    testing_support::TempDir program{"ncsim-ctrl-prog"};
    testing_support::TempDir dataHome{"ncsim-ctrl-data"};
    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();

private:
    std::optional<std::string> oldDataHome_;
    std::shared_ptr<platform::Notifier> previousNotifier_;
};
