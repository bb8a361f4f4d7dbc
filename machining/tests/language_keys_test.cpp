#include <testing/language_keys.h>

#include <platform/codec.h>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

namespace {

// The keys with a text in the [String] section, where the program's texts are looked up.
std::set<std::wstring> KeysOf(const char* file) {
    std::ifstream in(std::string(NCSIM_BIN_DIR) + "/language/" + file);
    std::set<std::wstring> keys;
    std::string line;
    bool inStrings = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind('[', 0) == 0) {
            inStrings = line == "[String]";
            continue;
        }
        const auto equals = line.find('=');
        if (inStrings && equals != std::string::npos && equals > 0 &&
            line.substr(equals + 1).find_first_not_of(' ') != std::string::npos)
            keys.insert(platform::utf8ToWide(line.substr(0, equals)));
    }
    return keys;
}

}  // namespace

// Every key the main program looks up has a text in both shipped languages.
TEST(ShippedLanguageFiles, HoldEveryMainProgramKeyInBothLanguages) {
    const auto keys = testing_support::LanguageKeysNamedBy({std::filesystem::path(NCSIM_SOURCE_DIR) / "machining"});
    ASSERT_TRUE(keys.count(L"APP_STARTEDUP"));
    for (const char* file : {"enu.ini", "chs.ini"}) {
        const auto shipped = KeysOf(file);
        for (const std::wstring& key : keys)
            EXPECT_TRUE(shipped.count(key)) << file << " lacks " << platform::wideToUtf8(key);
    }
}
