#pragma once
// What the tests that load fonts share: a GUI application (the font database
// needs one) and the leak checker told about fontconfig. Include it in one
// source file per test program.
#include <QGuiApplication>

// fontconfig keeps a few bytes of its configuration for the life of the
// process; nothing of ours.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace engine_test {

inline void ensureFontApplication() {
    static int argc = 1;
    static char name[] = "engine_font_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
}

}  // namespace engine_test
