// The library shows nothing but its exports, as a DLL's export table would.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>

namespace {

std::set<std::string> DefinedDynamicSymbols(const std::string& library)
{
    std::set<std::string> symbols;
    FILE* nm = ::popen(("nm -D --defined-only '" + library + "'").c_str(), "r");
    if (nm == nullptr)
        return symbols;
    char line[4096];
    while (std::fgets(line, sizeof line, nm) != nullptr) {
        std::istringstream fields(line);
        std::string address, type, name;
        if (fields >> address >> type >> name && type != "A" && name != "__bss_start" && name != "_edata" &&
            name != "_end")
            symbols.insert(name);
    }
    ::pclose(nm);
    return symbols;
}

TEST(Exports, ExactlyTheDialogAndInformationFunctions)
{
    const std::set<std::string> expected = {"SetLanguage",      "OpenOptionsDlg",   "OpenClampDlg",
                                            "OpenSetWPDlg",     "OpenToolParamDlg", "CheckForUpdate",
                                            "GetVerInfo",       "GetEnumProcessModules"};
    const std::set<std::string> symbols = DefinedDynamicSymbols(OPTIONS_LIBRARY);
    ASSERT_FALSE(symbols.empty()) << "nm could not read " << OPTIONS_LIBRARY;
    EXPECT_EQ(symbols, expected);
}

}  // namespace
