#include "controller/language_text.h"

#include <platform/codec.h>
#include <testing/language_keys.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>

namespace {

const std::wstring kProgramFolder = platform::utf8ToWide(NCSIM_BIN_DIR);

}  // namespace

// Every key the controller's and the options dialogs' sources look up must
// have a text in both shipped language files.
TEST(ShippedLanguageFiles, HoldEveryControllerAndOptionsKeyInBothLanguages)
{
    const std::filesystem::path source(NCSIM_SOURCE_DIR);
    const auto keys = testing_support::LanguageKeysNamedBy({source / "controllor" / "src", source / "options" / "src"});
    ASSERT_FALSE(keys.empty());
    for (const unsigned char language : {0, 1}) {
        for (const std::wstring& key : keys) {
            if (key.back() == L'_')
                continue;  // the start of keys numbered at run time
            const bool found = !ReadLanguageText(kProgramFolder, language, key).empty() ||
                               !ReadLanguageEntry(kProgramFolder, language, L"Alarm", key).empty();
            EXPECT_TRUE(found) << "language " << int(language) << " key " << platform::wideToUtf8(key);
        }
    }
}

// The alarm list covers every alarm the controller raises, with a text each.
TEST(ShippedLanguageFiles, ListAnAlarmTextForEveryControllerAlarm)
{
    for (const unsigned char language : {0, 1}) {
        SCOPED_TRACE(int(language));
        const std::wstring count = ReadLanguageEntry(kProgramFolder, language, L"Alarm", L"DLL_ALARM_COUNT");
        const long n = std::wcstol(count.c_str(), nullptr, 10);
        EXPECT_GE(n, 12);
        for (long i = 1; i <= n; ++i) {
            EXPECT_FALSE(ReadLanguageEntry(kProgramFolder, language, L"Alarm", L"DLL_ALARM_" + std::to_wstring(i)).empty())
                << "DLL_ALARM_" << i;
        }
    }
}
