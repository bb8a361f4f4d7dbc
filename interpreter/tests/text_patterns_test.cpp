/*
 * Checks the scanners that read N words, brackets, letter runs and keyword operands from program
 * lines. Fixed examples come first and show the rules by hand. Then FindNWord and
 * LastKeywordOperand are run beside the regular expressions they must agree with, over a shared
 * table of awkward texts and generated ones. A last test gives both scanners lines of two million
 * characters.
 */
#include "buffers/text_patterns.h"

#include <platform/codec.h>

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "regex_reference.h"

using namespace lomdrak;

TEST(FindNWord, FindsTheFirstNWordAnywhereAndAdvancesThePosition) {
    int position = 10;
    // The position moves by the length of the match, including the blanks after the number, less
    // one. It does not count where the match begins: n25 at index 4 below moves it by 3 - 1 = 2.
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
    // Three brackets open and two close, which leaves 1. The result is only a difference, so a
    // lone closing bracket gives -1.
    EXPECT_EQ(BracketBalance(L"[[#1+[2]]"), 1);
    EXPECT_EQ(BracketBalance(L"]"), -1);
    EXPECT_EQ(BracketBalance(L""), 0);
}

TEST(TextPatterns, LastMatchGroupsKeepsTheGroupsOfTheLastMatch) {
    const std::wregex pattern(L"([A-Za-z]+)(\\s*)([0-9]+)?");
    std::vector<std::wstring> groups;
    LastMatchGroups(L"GOTO10 (LOOP)", pattern, groups);
    // The pattern matches GOTO10 first and LOOP last. LOOP has no number, so its third group is
    // empty; the 10 of the earlier match must not be left behind.
    EXPECT_EQ(groups, (std::vector<std::wstring>{L"LOOP", L"", L""}));

    groups.clear();
    LastMatchGroups(L"123", pattern, groups);
    EXPECT_TRUE(groups.empty());
}

TEST(TextPatterns, SplitLetterRunsAppendsEachRun) {
    // The list starts with an entry to show that runs are added after what is already there.
    std::vector<std::wstring> runs{L"kept"};
    SplitLetterRuns(L"IF[#1GT0]GOTO5", runs);
    EXPECT_EQ(runs, (std::vector<std::wstring>{L"kept", L"IF", L"GT", L"GOTO"}));
}

// The scanners must read exactly what the regular expressions they replace
// read: both are run over a table of texts and many generated ones.
namespace {

// Besides ordinary program characters there are letters and blanks outside ASCII, where word
// boundaries and blanks are easiest to get wrong. The bar is included because the label pattern
// has it inside a character class, where it is a character to match and not an alternative.
const wchar_t kAlphabet[] = L"Nn|0123456789 \t\r\n\v\fGOTXgo_#[]*+-/.=(;\u00e9\u4e2d\u00a0\u3000";

std::vector<std::wstring> PatternTexts() {
    std::vector<std::wstring> texts = {
        L"", L"N", L"N1", L"n12345", L"N123456", L"N1   X", L"XN10", L"_N1", L"1|5", L"|5", L"X |5", L"N10\tG01",
        L"\u00e9N1", L"N\u00a0", L"N1\u3000", L"GOTO 10", L"GOTO#1+[2]", L"IF [#1 GT 2] GOTO 5", L"GO TO 3",
        L"GOTO", L"GOTO 10 X", L"X1 Y2", L"123", L"G=1", L"a b c", L"GOTO\r\n7", L"GOTO \u4e2d5",
    };
    // The fixed start value gives the same texts in each run, so a failure can be repeated.
    unsigned state = 12345;
    // std::size also counts the terminating null, which must not be drawn as a letter.
    const std::size_t letters = std::size(kAlphabet) - 1;
    for (int n = 0; n < 4000; ++n) {
        std::wstring text;
        // Lengths run from 0 to 12, so empty texts come up again and again.
        const int length = n % 13;
        for (int i = 0; i < length; ++i) {
            state = state * 1103515245u + 12345u;
            // The upper bits are used because the low bits of this kind of generator repeat after
            // a short period.
            text += kAlphabet[(state >> 16) % letters];
        }
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

TEST(FindNWord, ReadsExactlyWhatTheLabelPatternReads) {
    const std::wregex pattern(L"\\b[N|n]([0-9]{1,5})(\\s*)", std::regex::ECMAScript);
    for (const std::wstring& text : PatternTexts()) {
        std::wsmatch match;
        int expectedPosition = 3;
        int expected = 0;
        if (std::regex_search(text, match, pattern)) {
            // For "N1   X" the match is five characters long, so the position goes from 3 to 3 + 5
            // - 1 = 7. Without a match it has to stay 3.
            expectedPosition += static_cast<int>(match.length(0)) - 1;
            expected = std::stoi(match.str(1));
        }
        int position = 3;
        EXPECT_EQ(FindNWord(text, position), expected) << platform::wideToUtf8(text);
        EXPECT_EQ(position, expectedPosition) << platform::wideToUtf8(text);
    }
}

TEST(TextPatterns, LastKeywordOperandReadsExactlyWhatTheJumpPatternReads) {
    const std::wregex pattern(L"([A-Za-z]+)(\\s*)([\\[*#A-Za-z0-9\\+\\-\\*\\/\\.\\=\\]*]+)?", std::regex::ECMAScript);
    for (const std::wstring& text : PatternTexts()) {
        std::vector<std::wstring> groups;
        LastMatchGroups(text, pattern, groups);
        const std::optional<KeywordOperand> parts = LastKeywordOperand(text);
        // The helper gives three groups after a match and none otherwise, so the count tells
        // whether the scanner should have found something.
        ASSERT_EQ(parts.has_value(), groups.size() == 3) << platform::wideToUtf8(text);
        if (!parts) continue;
        EXPECT_EQ(parts->keyword, groups[0]) << platform::wideToUtf8(text);
        EXPECT_EQ(parts->blanks, groups[1]) << platform::wideToUtf8(text);
        EXPECT_EQ(parts->operand, groups[2]) << platform::wideToUtf8(text);
    }
}

TEST(FindNWord, LongLinesDoNotExhaustTheStack) {
    std::wstring line = L"N12" + std::wstring(2000000, L' ') + L"X1";
    int position = 0;
    EXPECT_EQ(FindNWord(line, position), 12);
    // The match is N12 and two million blanks, 2000003 characters, less one.
    EXPECT_EQ(position, 2000002);
    const std::optional<KeywordOperand> parts = LastKeywordOperand(L"GOTO" + std::wstring(2000000, L'1'));
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ(parts->operand.size(), 2000000u);
}
