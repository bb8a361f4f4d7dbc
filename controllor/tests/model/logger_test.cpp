// The dated log file the logger prepares.
#include <controllor/logger.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

namespace {

using testing_support::TempDir;

// Fields are padded with zeros, so 7:08:09 becomes 070809. With a fixed width the names sort by
// time.
TEST(logger_Logger, DatedNameHasFixedWidthFields) {
    const struct {
        int year, month, day, hour, minute, second;
        const char* expected;
    } cases[] = {{2021, 3, 5, 7, 8, 9, "20210305_070809.log"}, {1999, 12, 31, 23, 59, 59, "19991231_235959.log"}};
    for (const auto& c : cases) {
        std::tm time{};
        // std::tm counts years from 1900 and months from 0, so March 2021 is stored as 121 and 2.
        time.tm_year = c.year - 1900;
        time.tm_mon = c.month - 1;
        time.tm_mday = c.day;
        time.tm_hour = c.hour;
        time.tm_min = c.minute;
        time.tm_sec = c.second;
        EXPECT_EQ(LOGGER::CLogger::DatedFileName(time), c.expected);
    }
}

// The constructor creates the nested folders but no file. The dated name depends on the clock, so
// its shape is checked and not its value.
TEST(logger_Logger, PreparesTheFolderButNotTheFile) {
    TempDir dir("logger");
    const LOGGER::CLogger logger(0, 4, dir.path() / "a" / "log", "");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "a" / "log"));
    // yyyymmdd_hhmmss.log
    const std::string name = logger.GetFileName();
    // Eight digits, an underscore, six digits and .log make 19. The assertion also guards the
    // substr calls below, which throw when the name is too short.
    ASSERT_EQ(name.size(), 19u) << name;
    EXPECT_EQ(name.substr(8, 1), "_");
    EXPECT_EQ(name.substr(15), ".log");
    // isdigit is undefined for negative values, which a plain char can hold, hence the cast.
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    EXPECT_TRUE(std::all_of(name.begin(), name.begin() + 8, digit)) << name;
    EXPECT_TRUE(std::all_of(name.begin() + 9, name.begin() + 15, digit)) << name;
    EXPECT_EQ(logger.GetFullPath(), dir.path() / "a" / "log" / logger.GetFileName());
    EXPECT_FALSE(std::filesystem::exists(logger.GetFullPath()));
    EXPECT_EQ(logger.GetLevel(), 0);
    EXPECT_EQ(logger.GetSecondSetting(), 4);

    // A trailing slash on the folder does not change the resulting path, and a given name is used
    // as it is.
    const LOGGER::CLogger named(2, 1, dir.path() / "b/", "given.log");
    EXPECT_EQ(named.GetFullPath(), dir.path() / "b" / "given.log");
}

TEST(logger_Logger, DefaultFolderIsUnderTheApplicationData) {
    const std::filesystem::path folder = LOGGER::DefaultLogFolder();
    // parent_path also strips a trailing separator, so a path ending in "log/" passes as well as a
    // folder one level below log.
    EXPECT_EQ(folder.parent_path().filename(), "log");
    EXPECT_EQ(folder.parent_path().parent_path().filename(), "NCSimData");
}

}  // namespace
