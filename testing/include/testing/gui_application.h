#pragma once
// The GUI application that tests of fonts and text need, with the program
// folder pointed at the build's (its fonts/ holds the bundled faces). The
// application stays to the end of the process, as the program's does. The
// test program links Qt6::Gui itself.
#include <platform/paths.h>

#include <QGuiApplication>

namespace testing_support {

// Creates an App (QGuiApplication or QApplication) unless an application
// exists already.
template <class App>
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "ncsim_test";
    static char* argv[] = {name, nullptr};
    static App* app = [] {
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        return QCoreApplication::instance() ? nullptr : new App(argc, argv);
    }();
    (void)app;
}

inline void ensureGuiApplication() { ensureApplication<QGuiApplication>(); }

}  // namespace testing_support
