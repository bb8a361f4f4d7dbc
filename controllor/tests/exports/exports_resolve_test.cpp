// The controller library as the main program and the panels meet it: loaded
// at run time, every export found by its plain name, nothing else exported
// under a "con" name, and the exports safe to call before the singletons
// exist. This program links none of the library's objects, so each call
// reaches the library's own state.
#include "export_names.h"

#include <controllor/con.h>
#include <platform/dynlib.h>
#include <testing/dynamic_symbols.h>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// Every name is preceded by a line break, so the list starts on its own line below the message it
// is appended to. An empty vector gives an empty string.
std::string Listed(const std::vector<std::string>& names)
{
    std::string text;
    for (const auto& name : names)
        text += "\n  " + name;
    return text;
}

// GoogleTest builds a new fixture for each test, so the library is loaded anew each time. The
// ASSERT in SetUp is fatal: when loading fails the test body is skipped, and no lookup runs on a
// library that never opened.
class ControllerLibrary : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library.load(CONTROLLOR_LIBRARY)) << library.error(); }

    platform::DynamicLibrary library;
};

TEST_F(ControllerLibrary, EveryExportResolvesByItsPlainName)
{
    // Failures are gathered and reported once, so a single run shows the whole damage and not just
    // the first name. Each view is copied into a std::string because the lookup needs a terminated
    // C string, which string_view does not promise.
    std::vector<std::string> missing;
    for (std::string_view name : kControllerExportNames)
        if (library.symbol(std::string(name).c_str()) == nullptr)
            missing.emplace_back(name);
    EXPECT_TRUE(missing.empty()) << missing.size() << " exports do not resolve:" << Listed(missing);
}

// Reads the symbol table of the library file and needs no loaded library, hence TEST without the
// fixture. It has its own suite name because GoogleTest does not allow TEST and TEST_F to share
// one.
TEST(ControllerLibraryExports, ExactlyTheInterfaceIsExportedUnderConNames)
{
    const auto symbols = testing_support::DefinedDynamicSymbols(CONTROLLOR_LIBRARY);
    // Stops here when the table could not be read; going on would report all 284 names as missing
    // and hide the real cause.
    ASSERT_FALSE(symbols.empty()) << "nm could not read " << CONTROLLOR_LIBRARY;

    std::set<std::string> functions;  // nm shows code as 'T'
    std::vector<std::string> notCode;
    for (const auto& symbol : symbols) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test. A C++-mangled name begins with _Z and is passed over here; its plain name then
        // turns up among the missing.
        if (symbol.name.rfind("con", 0) != 0)
            continue;
        if (symbol.type == 'T')
            functions.insert(symbol.name);
        else
            notCode.push_back(std::string(1, symbol.type) + " " + symbol.name);
    }
    std::vector<std::string> missing;
    std::vector<std::string> extra;
    const std::set<std::string> expected(kControllerExportNames.begin(), kControllerExportNames.end());
    // The two loops take the set difference in each direction: first names expected but not
    // exported as code, then code exported but not expected. A con symbol of another type lands in
    // notCode, and if it is also in the list it is reported as missing too.
    for (const auto& name : expected)
        if (functions.count(name) == 0)
            missing.push_back(name);
    for (const auto& name : functions)
        if (expected.count(name) == 0)
            extra.push_back(name);
    EXPECT_TRUE(missing.empty()) << missing.size() << " exports missing:" << Listed(missing);
    EXPECT_TRUE(extra.empty()) << extra.size() << " con functions exported that are not in the interface:"
                               << Listed(extra);
    EXPECT_TRUE(notCode.empty()) << "con symbols that are not functions:" << Listed(notCode);
}

// One call of an export before any singleton exists, with scalar or null
// arguments; true when it gave its neutral result.
struct EarlyCall {
    const char* name;
    // The library is a parameter and not a capture, so the table of calls can be built from
    // lambdas that capture nothing.
    std::function<bool(const platform::DynamicLibrary&)> call;
};

// F comes from decltype on the header's declaration. That operand is not evaluated, so it creates
// no link dependency on the library. The lookup itself goes by name alone and cannot check that
// the signature matches.
template <typename F>
F Find(const platform::DynamicLibrary& library, const char* name)
{
    F f = library.function<F>(name);
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns F. The null pointer therefore reaches the caller, and each macro tests it before
    // calling.
    EXPECT_NE(f, nullptr) << name << " does not resolve";
    return f;
}

// The export returns value.
#define RETURNS(export, value, ...)                                             \
    EarlyCall{#export, [](const platform::DynamicLibrary& l) {                  \
                  auto f = Find<decltype(&export)>(l, #export);                 \
                  return f != nullptr && f(__VA_ARGS__) == (value);             \
              }}
// The export returns a null or empty text.
#define RETURNS_NO_TEXT(export, ...)                                            \
    EarlyCall{#export, [](const platform::DynamicLibrary& l) {                  \
                  auto f = Find<decltype(&export)>(l, #export);                 \
                  const wchar_t* text = f != nullptr ? f(__VA_ARGS__) : L"x";   \
                  return text == nullptr || *text == L'\0';                     \
              }}
// The export returns nothing; it must only come back.
#define RETURNS_NOTHING(export, ...)                                            \
    EarlyCall{#export, [](const platform::DynamicLibrary& l) {                  \
                  auto f = Find<decltype(&export)>(l, #export);                 \
                  if (f != nullptr)                                             \
                      f(__VA_ARGS__);                                           \
                  return f != nullptr;                                          \
              }}

// The arguments live at namespace scope because the lambdas in the macros capture nothing and
// could not name local variables. g_int is shared by many calls, so a value stored by one stays
// visible to the later ones and to the check at the end.
int g_int = 0;
int g_line = 0;
int g_column = 0;
unsigned char g_byte = 1;
wchar_t g_out[8] = {};

// Valid only while nothing in this process has created the system controller. No test in this file
// does; one that did could change the answers expected here.
TEST_F(ControllerLibrary, TheSystemExportsDoNothingBeforeTheSystemControllerExists)
{
    const EarlyCall calls[] = {
        RETURNS(conSysGetSysController, nullptr),
        RETURNS(conSysGetLanguage, 0, L"key"),
        RETURNS(conSysGetLanguageCode, nullptr),
        RETURNS_NO_TEXT(conSysLoadLanString, L"APP_WRITEFAILED"),
        RETURNS_NO_TEXT(conSysLoadLanString2, nullptr),
        RETURNS_NO_TEXT(conSysGetProgPath),
        RETURNS_NO_TEXT(conSysGetCurSysPath),
        RETURNS(conCopySysData, 0, nullptr, &g_int),
        RETURNS(conSysOpenHelp, 0),
        RETURNS_NOTHING(conSysModeSelect, 2),
        RETURNS(conSysModeSelectForButton, 0, 2),
        RETURNS(conSysModeCmp, 0, 6),
        RETURNS_NO_TEXT(conSysGetModeString),
        RETURNS(conSysWriteConfig, 0, L"\\config.ini", L"S", L"K", L"V"),
        RETURNS_NOTHING(conSysReadConfig, L"\\config.ini", L"S", L"K", g_out, 8),
        RETURNS(conSysReadContact, 0, g_out, nullptr, nullptr, nullptr, nullptr),
        RETURNS(conSysWriteFolderInfo, 0, L"S", L"K", L"V"),
        RETURNS(conSysReadFolderInfo, 0, L"S", L"K", g_out, 8),
        RETURNS_NOTHING(conSysSetCurFolder, L"parts"),
        RETURNS(conSysReadPrgNameFile, 0),
        RETURNS_NOTHING(conSysWritePrgNameFile),
        RETURNS(conSysGetCncSize, 0),
        RETURNS(conSysGetCncNum, 0, &g_int),
        RETURNS(conSysGetNextPrgName, 0),
        RETURNS(conSysGetPrevPrgName, 0),
        RETURNS(conSysFindCncIndex, 0, &g_int),
        RETURNS(conSysFindCNC, 0, 1),
        RETURNS(conSysFindPrgNo, 0, &g_int),
        RETURNS(conSysFindCNC2, 0, &g_int, &g_byte),
        RETURNS_NOTHING(conSysPushBackCncNum, &g_int),
        RETURNS_NOTHING(conSysSortCncNum),
        RETURNS(conSysDelCncNumInArray, 0, &g_int),
        RETURNS(conSysDelCncNumInArrayByIndex, 0, &g_int),
        RETURNS(conSysGetLastOpenedCNC, 0),
        RETURNS_NOTHING(conSysSetLastOpenedCNC, 7),
        RETURNS(conSysGetCncCharLength, 0, &g_int),
        RETURNS(conSysDeleteCNCFile, 0, L"O0001"),
        RETURNS(conSysCreatCode, nullptr, L"O0001", &g_int),
        RETURNS_NO_TEXT(conSysCreatCodeForChar, L"O0001"),
        RETURNS_NOTHING(conSysWriteFile, L"O0001", 0),
        RETURNS_NOTHING(conSysWriteFileForChar, L"O0001", L"O0001\n%", 0),
        RETURNS(conSysOpenNCForFormattedStr, nullptr, L"O0001", 1, 0),
        RETURNS(conSysDirectOpenNCForFormattedStr, nullptr, L"", L"O0001", 0),
        RETURNS(conSysOpenFile, nullptr, L"", L"O0001", L"O0001", &g_byte, &g_byte),
        RETURNS_NO_TEXT(conSysOpenNCForChar, L"O0001", 1),
        RETURNS_NO_TEXT(conSysOpenFileForChar, L"", L"O0001", L"O0001"),
        RETURNS_NOTHING(conSysAnalysis, &g_int, L"O0001", L"O0001\n%"),
        RETURNS_NOTHING(conSysSetStartLine, &g_int),
        RETURNS(conSysGetCode, nullptr, &g_int),
        RETURNS_NOTHING(conSysClearKeys, &g_int),
        RETURNS_NOTHING(conBufferReset, &g_int),
        RETURNS(conBufferLineCount, 0, &g_int),
        RETURNS(conBufferColCount, 0, &g_int, &g_line),
        RETURNS_NO_TEXT(conBufferItemStr, &g_int, &g_line, &g_column),
        RETURNS(conSysGetNNum, 0, &g_line, &g_int),
        RETURNS(conSysInsertEdit, nullptr, L"N10", &g_line, &g_column, &g_int),
        RETURNS(conSysReplaceEdit, nullptr, L"N10", &g_line, &g_column, &g_int),
        RETURNS(conSysDelteEdit, nullptr, &g_line, &g_column, &g_int),
        RETURNS(conGetCodeArray, nullptr, L"G0X1"),
        RETURNS_NO_TEXT(conGetCodeTip, L"G00"),
        RETURNS_NO_TEXT(conGetCodeFmt, L"G00"),
        RETURNS(conSysInstantTracedCncCode, 0, L"\\a\\O0001", L"O0001"),
        RETURNS(conSysGetTools, 0),
        RETURNS_NOTHING(conSysSaveTools),
        // Needs no singleton; answers the same before and after.
        RETURNS(conSysIsValidPrgName, 1, L"O1"),
    };
    // A wrong answer does not end the loop, so the remaining exports are still called and each
    // failure carries its own name. A crash inside an export would end the whole program.
    for (const EarlyCall& c : calls)
        EXPECT_TRUE(c.call(library)) << c.name << " did not give its neutral result";
    // Looks for side effects that return values cannot show: no call may leave a non-zero number
    // in the shared integer or text at the start of the output buffer.
    EXPECT_EQ(g_int, 0);
    EXPECT_EQ(g_out[0], L'\0');
}

}  // namespace
