#include "buffers/text_patterns.h"

#include <gtest/gtest.h>

using namespace lomdrak;

TEST(FindNWord, FindsTheFirstNWordAnywhereAndAdvancesThePosition) {
    int position = 10;
    EXPECT_EQ(FindNWord(L"N10 G01", position), 10);
    EXPECT_EQ(position, 10 + 4 - 1);  // "N10 " less one

    position = 0;
    EXPECT_EQ(FindNWord(L"G01 n25X1", position), 25);
    EXPECT_EQ(position, 2);

    position = 0;
    EXPECT_EQ(FindNWord(L"G01 X1", position), 0);
    EXPECT_EQ(position, 0);

    position = 0;
    EXPECT_EQ(FindNWord(L"XN10", position), 0);  // not at the start of a word
    EXPECT_EQ(FindNWord(L"N123456", position), 12345);  // five digits at most
}

TEST(TextPatterns, BracketBalanceCountsOpenLessClose) {
    EXPECT_EQ(BracketBalance(L"[[#1+[2]]"), 1);
    EXPECT_EQ(BracketBalance(L"]"), -1);
    EXPECT_EQ(BracketBalance(L""), 0);
}

TEST(TextPatterns, LastMatchGroupsKeepsTheGroupsOfTheLastMatch) {
    const std::wregex pattern(L"([A-Za-z]+)(\\s*)([0-9]+)?");
    std::vector<std::wstring> groups;
    LastMatchGroups(L"GOTO10 (LOOP)", pattern, groups);
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"LOOP", L"", L""}));

    groups.clear();
    LastMatchGroups(L"123", pattern, groups);
    EXPECT_TRUE(groups.empty());
}

TEST(TextPatterns, SplitLetterRunsAppendsEachRun) {
    std::vector<std::wstring> runs{L"kept"};
    SplitLetterRuns(L"IF[#1GT0]GOTO5", runs);
    EXPECT_EQ(runs, (std::vector<std::wstring>{L"kept", L"IF", L"GT", L"GOTO"}));
}
