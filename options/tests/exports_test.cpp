// The library shows nothing but its exports, as a DLL's export table would.
#include <testing/dynamic_symbols.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::set<std::string> DefinedDynamicSymbols(const std::string& library)
{
    std::set<std::string> symbols;
    // The qualified name calls the helper and not this function again. Absolute symbols and the
    // three section marks come from the linker, not from the library's code, and would spoil an
    // exact comparison.
    for (const auto& symbol : testing_support::DefinedDynamicSymbols(library))
        if (symbol.type != 'A' && symbol.name != "__bss_start" && symbol.name != "_edata" && symbol.name != "_end")
            symbols.insert(symbol.name);
    return symbols;
}

TEST(Exports, ExactlyTheDialogAndInformationFunctions)
{
    const std::set<std::string> expected = {"SetLanguage",      "OpenOptionsDlg",   "OpenClampDlg",
                                            "OpenSetWPDlg",     "OpenToolParamDlg", "CheckForUpdate",
                                            "GetVerInfo",       "GetEnumProcessModules"};
    const std::set<std::string> symbols = DefinedDynamicSymbols(OPTIONS_LIBRARY);
    // An unreadable library gives an empty set; stopping here names that cause instead of listing
    // every export as missing.
    ASSERT_FALSE(symbols.empty()) << "nm could not read " << OPTIONS_LIBRARY;
    EXPECT_EQ(symbols, expected);
}

}  // namespace
