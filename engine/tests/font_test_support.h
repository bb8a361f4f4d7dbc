#pragma once
// What the tests that load fonts share: the GUI application the font
// database needs (the GL tests' one). The leak checker's word on fontconfig
// is built into every test program (cmake/leak_check_suppressions.cpp).
#include "gl_test_support.h"
