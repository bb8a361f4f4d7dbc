/*
 * Checks the small text helpers: writing numbers as text, converting between wide and narrow text,
 * removing blanks and raising a letter to upper case. The helpers are called directly with literal
 * inputs and share no state. Several change their argument in place, so the order of calls within
 * a test matters.
 */
#include "text_utils.h"

#include <gtest/gtest.h>

using namespace lomdrak;

TEST(NumberToText, WritesWholeNumbersAsIntegersAndFractionsWithThreeDecimals) {
    const struct {
        double value;
        const wchar_t* text;
    } cases[] = {
        {0.0, L"0"},
        {-0.0, L"0"},
        {5.0, L"5"},
        {-12.0, L"-12"},
        {5.00000001, L"5"},            // within FLT_EPSILON of a whole number
        {7.9999999999, L"8"},          // just below a whole number: the next one
        {-2.99999999, L"-3"},
        {1.5, L"1.500"},
        {-1.5, L"-1.500"},
        {-0.25, L"-0.250"},
        {0.0004, L"0.000"},
        {-0.0004, L"0.000"},           // no negative zero
        {2.12345678, L"2.123"},
        {2.9999996, L"3.000"},         // rounded, not cut
        {2.0005001, L"2.001"},
        {-10.0625, L"-10.062"},
        {3e12, L"3000000000000"},      // beyond the int range
        {-123456789012.5, L"-123456789012.500"},
    };
    // Closeness to a whole number is decided before rounding: 2.9999996 is 0.0000004 away, more
    // than FLT_EPSILON, so it keeps its decimals and becomes 3.000. -10.0625 lies exactly between
    // two results and goes to the even digit.
    for (const auto& c : cases) {
        EXPECT_EQ(NumberToText(c.value), c.text) << "value " << c.value;
    }
}

TEST(TextConversions, RoundTripWideAndNarrowAndFallBackToGb18030) {
    EXPECT_EQ(ToWide("G01 X1.5"), L"G01 X1.5");
    EXPECT_EQ(ToNarrow(L"程序"), "\xE7\xA8\x8B\xE5\xBA\x8F");
    EXPECT_EQ(ToWide(ToNarrow(L"程序 O0001")), L"程序 O0001");
    // "程序" in GB18030 is not valid UTF-8.
    EXPECT_EQ(ToWide("\xB3\xCC\xD0\xF2"), L"程序");
    EXPECT_EQ(IntToText(-42), L"-42");
}

TEST(BlankTrimming, RemovesSpacesOnlyWhereAsked) {
    std::wstring text = L"  a b  ";
    RemoveBlanks(text);
    EXPECT_EQ(text, L"ab");

    text = L"  a b  ";
    TrimLeadingBlanks(text);
    EXPECT_EQ(text, L"a b  ");
    TrimTrailingBlanks(text);
    EXPECT_EQ(text, L"a b");

    text = L"    ";
    TrimLeadingBlanks(text);
    EXPECT_EQ(text, L"");
    text = L"\ta\t";  // only the space counts as a blank
    TrimLeadingBlanks(text);
    TrimTrailingBlanks(text);
    EXPECT_EQ(text, L"\ta\t");
}

TEST(BlankTrimming, TrimBlanksCopyMakesACopyOnlyWhenThereIsSomethingToTrim) {
    std::wstring out = L"untouched";
    // False means the output was not written, so the caller has to go on using the original text.
    // Text made only of blanks counts as trimmed and gives an empty output.
    EXPECT_FALSE(TrimBlanksCopy(L"", out));
    EXPECT_FALSE(TrimBlanksCopy(L"a b", out));
    EXPECT_EQ(out, L"untouched");
    EXPECT_TRUE(TrimBlanksCopy(L" a b ", out));
    EXPECT_EQ(out, L"a b");
    EXPECT_TRUE(TrimBlanksCopy(L"   ", out));
    EXPECT_EQ(out, L"");
}

TEST(BlankTrimming, SubTextTrimmedClipsTheRangeToTheText) {
    // The numbers are a start and an end, with the end not included: 2 to 8 covers "  cd  ". An
    // end before the start gives empty text.
    EXPECT_EQ(SubTextTrimmed(L"ab  cd  ef", 2, 8), L"cd");
    EXPECT_EQ(SubTextTrimmed(L"abc", -5, 99), L"abc");
    EXPECT_EQ(SubTextTrimmed(L"abc", 2, 1), L"");
}

TEST(UpperCaseChar, RaisesOneCharacterInPlace) {
    wchar_t text[] = L"goto";
    UpperCaseChar(text[0]);
    EXPECT_STREQ(text, L"Goto");
    wchar_t digit = L'5';
    UpperCaseChar(digit);
    EXPECT_EQ(digit, L'5');
}
