#pragma once
// The GUI application the platform_qt tests need (offscreen platform), with
// the program folder pointed at the build's, where the fonts are copied.
#include <platform/paths.h>

#include <QGuiApplication>

namespace platform_qt_test {

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "platform_qt_test";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process, like the program's own.
    static QGuiApplication* app = [] {
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        return QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace platform_qt_test
