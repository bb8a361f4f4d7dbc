#pragma once
// The symbols a built shared library exports, as `nm -D --defined-only`
// lists them: for tests that hold a library to its interface.
#include <string>
#include <vector>

namespace testing_support {

struct DynamicSymbol {
    char type = 0;  // nm's letter: 'T' code, 'D'/'B' data, 'A' absolute...
    std::string name;
};

// Empty when nm cannot read the library.
std::vector<DynamicSymbol> DefinedDynamicSymbols(const std::string& library);

}  // namespace testing_support
