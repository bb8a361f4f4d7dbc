#pragma once
// The GUI application that tests of fonts and text need, with the program
// folder pointed at the build's (its fonts/ holds the bundled faces). The
// application stays to the end of the process, as the program's does. The
// test program links Qt6::Gui itself.
#include <platform/paths.h>

#include <QGuiApplication>

namespace testing_support {

inline void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "ncsim_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        return QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    }();
    (void)app;
}

}  // namespace testing_support
