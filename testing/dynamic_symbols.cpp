/*
 * Runs nm on a shared library and turns its output into a list of the dynamic symbols the library
 * defines.
 */
#include <testing/dynamic_symbols.h>

#include <cstdio>
#include <sstream>

namespace testing_support {

std::vector<DynamicSymbol> DefinedDynamicSymbols(const std::string& library)
{
    std::vector<DynamicSymbol> symbols;
    FILE* nm = ::popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    if (nm == nullptr)
        return symbols;
    char line[4096];
    while (std::fgets(line, sizeof line, nm) != nullptr) {
        // Expects address, one-letter type and name; a line of another form is skipped.
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name && type.size() == 1)
            symbols.push_back({type[0], name});
    }
    ::pclose(nm);
    return symbols;
}

}  // namespace testing_support
