#pragma once
// Test doubles of the shell: a fake controller that records what the shell
// asks, and the widgets application the dialogs need.
#include "controller/controller_link.h"

#include <platform/codec.h>
#include <platform/paths.h>

#include <QApplication>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace shell_test {

inline void ensureWidgetsApplication() {
    static int argc = 1;
    static char name[] = "shell_test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Texts are their keys; the program folder is the build's.
class FakeController final : public ControllerLink {
public:
    FakeController() { SetControllerLink(this); }
    ~FakeController() override { SetControllerLink(nullptr); }

    void InitializeSysController() override { Record("InitializeSysController"); }
    void UninitializeSysController() override { Record("UninitializeSysController"); }
    bool InitializeController(unsigned) override {
        Record("InitializeController");
        return true;
    }
    void UninitializeController() override { Record("UninitializeController"); }
    void QuitControllerThreads() override { Record("QuitControllerThreads"); }
    std::wstring LanguageText(const wchar_t* key) override { return key; }
    std::wstring ProgramFolder() override { return platform::utf8ToWide(NCSIM_BIN_DIR); }
    int IniReadInt(const wchar_t* section, const wchar_t* key) override {
        const auto found = ini.find(std::wstring(section) + L"/" + key);
        return found == ini.end() ? -1 : found->second;
    }
    void IniWriteInt(const wchar_t* section, const wchar_t* key, int value) override {
        ini[std::wstring(section) + L"/" + key] = value;
    }
    void SetMutex(platform::RecursiveMutex**) override { Record("SetMutex"); }
    void InitPos() override { Record("InitPos"); }
    void SystemReady() override { Record("SystemReady"); }

    std::vector<std::string> Calls() const {
        std::lock_guard lock(m_);
        return calls_;
    }
    // Runs before each call is recorded (any thread).
    std::function<std::string()> annotate;
    std::map<std::wstring, int> ini;

private:
    void Record(std::string call) {
        if (annotate) call += annotate();
        std::lock_guard lock(m_);
        calls_.push_back(std::move(call));
    }
    mutable std::mutex m_;
    std::vector<std::string> calls_;
};

}  // namespace shell_test
