#pragma once
// What the tests that load fonts share: the GUI application the font
// database needs (the GL tests' one) and the leak checker told about
// fontconfig. Include it in one source file per test program.
#include "gl_test_support.h"

// fontconfig keeps a few bytes of its configuration for the life of the
// process; nothing of ours.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
