#pragma once
// What the Options tests share: the widget application (dialogs need one; the
// test environment makes it offscreen), and a program folder of their own with
// config.ini and both language files, made current with SetLanguage.
#include <options/options.h>
#include <platform/notifier.h>
#include <platform/paths.h>
#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

namespace options_test {

using testing_support::ensureWidgetApplication;
using testing_support::whenModalShown;

// A program folder with the given config.ini and a few language texts in
// both files, the English one made current; message boxes are recorded.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& config, int language = 1)
        : dir_("options"), boxes_(std::make_shared<platform::RecordingNotifier>())
    {
        ensureWidgetApplication();
        dir_.write("config.ini", config);
        const std::string texts =
            "[String]\n"
            "IDC_TOOLS_PARAM_WARNING=%s must be between %d and %d\n"
            "IDC_TOOLS_DIA_STATIC=Diameter\n"
            "IDC_TOOLS_LENGTH_STATIC=Length\n"
            "DLL_ALARM_OORRAU=Diameter out of range (%d-%d)\n"
            "DLL_ALARM_OORHEI=Height out of range (%d-%d)\n"
            "DLL_ALARM_OORLEN=Length out of range (%d-%d)\n"
            "DLL_ALARM_OORWID=Width out of range (%d-%d)\n"
            "DLL_ALARM_ZEROLEN=Zero length\n"
            "DLL_ALARM_ZEROWID=Zero width\n"
            "DLL_ALARM_ZEROHEI=Zero height\n"
            "DLL_ALARM_ZERORAU=Zero diameter\n"
            "DLL_WP_WARNING_LESSTHANINNERD=Inner larger than outer\n"
            "APP_READFAILED=Read failed\n"
            "APP_WRITEFAILED=Write failed\n"
            "IDC_TOOLS_PARAM_TITLE_NEW=New tool\n"
            "IDC_TOOLS_PARAM_TITLE_EDIT=Edit tool\n"
            "IDS_OPTION_WND=Options\n";
        dir_.write("language/enu.ini", texts);
        dir_.write("language/chs.ini", texts);
        folder_ = dir_.path().wstring();
        SetLanguage(language, folder_.data());
        previous_ = platform::installNotifier(boxes_);
    }
    ~ProgramFolder() { platform::installNotifier(previous_); }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }
    std::filesystem::path config() const { return dir_.path() / "config.ini"; }
    const testing_support::TempDir& dir() const { return dir_; }
    platform::RecordingNotifier& boxes() const { return *boxes_; }

private:
    testing_support::TempDir dir_;
    std::wstring folder_;
    std::shared_ptr<platform::RecordingNotifier> boxes_;
    std::shared_ptr<platform::Notifier> previous_;
};

}  // namespace options_test
