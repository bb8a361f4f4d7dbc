// The built plug-in as a host meets it: exactly the 17 sys* functions
// exported, every con* it needs exported by the controller library, and
// loadable with its con* resolved from the process (this program links the
// controller library, as the host does).
#include <panelframe/sysplugin.h>

#include <controllor/con.h>
#include <platform/dynlib.h>
#include <testing/dynamic_symbols.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

std::string Listed(const std::set<std::string>& names)
{
    std::string text;
    for (const auto& name : names)
        text += " " + name;
    return text;
}

// The undefined dynamic symbols of library, as `nm -D --undefined-only`.
std::set<std::string> UndefinedSymbols(const std::string& library)
{
    std::set<std::string> names;
    const std::string command = "nm -D --undefined-only '" + library + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return names;
    char line[1024];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string text(line);
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        const std::size_t last = text.find_last_of(' ');
        std::string name = last == std::string::npos ? text : text.substr(last + 1);
        if (const std::size_t version = name.find('@'); version != std::string::npos)
            name.resize(version);
        if (!name.empty())
            names.insert(name);
    }
    return names;
}

std::set<std::string> DefinedCode(const std::string& library)
{
    std::set<std::string> names;
    for (const auto& symbol : testing_support::DefinedDynamicSymbols(library))
        if (symbol.type == 'T')
            names.insert(symbol.name);
    return names;
}

TEST(PluginModule, ExportsExactlyTheSysFunctions)
{
    const std::set<std::string> exported = DefinedCode(OSTREL_MODULE);
    ASSERT_FALSE(exported.empty()) << "nm could not read " << OSTREL_MODULE;
    const std::set<std::string> expected(std::begin(kSysPluginExportNames), std::end(kSysPluginExportNames));
    EXPECT_EQ(expected.size(), 17u);
    EXPECT_EQ(exported, expected) << "exported:" << Listed(exported);
}

TEST(PluginModule, EveryControllerCallIsExportedByTheControllerLibrary)
{
    const std::set<std::string> controller = DefinedCode(CONTROLLOR_LIBRARY);
    ASSERT_FALSE(controller.empty());
    std::set<std::string> needed;
    for (const auto& name : UndefinedSymbols(OSTREL_MODULE))
        if (name.rfind("con", 0) == 0)
            needed.insert(name);
    EXPECT_FALSE(needed.empty()) << "the module calls no con* function";
    std::set<std::string> missing;
    for (const auto& name : needed)
        if (!controller.contains(name))
            missing.insert(name);
    EXPECT_TRUE(missing.empty()) << "not exported by the controller:" << Listed(missing);
}

TEST(PluginModule, LoadsWithTheProcessControllerAndDescribesItself)
{
    // The controller library is what this process resolves con* from.
    ASSERT_NE(conSysGetLanguageCode, nullptr);
    platform::DynamicLibrary plugin;
    ASSERT_TRUE(plugin.load(OSTREL_MODULE)) << plugin.error();
    for (const char* name : kSysPluginExportNames)
        EXPECT_NE(plugin.symbol(name), nullptr) << name;

    // While a host builds its menu: no controller yet, the milling default.
    auto setMachine = plugin.function<decltype(&sysSetMachineControllorInstance)>("sysSetMachineControllorInstance");
    auto describe = plugin.function<decltype(&sysPlugin)>("sysPlugin");
    ASSERT_NE(setMachine, nullptr);
    ASSERT_NE(describe, nullptr);
    EXPECT_EQ(setMachine(nullptr, nullptr), 1);
    SysPluginInfo info{};
    describe(&info);
    EXPECT_EQ(std::wstring(info.name), L"Ostrel");
    ASSERT_EQ(info.count, 2);
    EXPECT_EQ(std::wstring(info.variants[0].name), L"0iMD");
    EXPECT_EQ(std::wstring(info.variants[1].name), L"0iMF");
    delete[] info.variants;
}

}  // namespace
