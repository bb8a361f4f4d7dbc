// Numbers in configuration texts, independent of the locale.
#include <platform/text_number.h>

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(TextNumber, LeadingNumberOrZero)
{
    // Leading blanks are skipped and reading stops where the number ends: "  -3.5mm" gives -3.5,
    // and "7,5" gives 7 because the comma is no decimal point.
    const struct {
        const wchar_t* text;
        double value;
    } cases[] = {
        {L"12.7", 12.7}, {L"  -3.5mm", -3.5}, {L"+4", 4.0}, {L"1e2", 100.0}, {L"abc", 0.0},
        {L"", 0.0},      {L".5", 0.5},        {L"7,5", 7.0}, {L"\u00b550", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(platform::textToDouble(c.text), c.value) << c.text;
}

TEST(TextNumber, FixedDecimalsWithAPointWhateverTheLocale)
{
    std::setlocale(LC_ALL, "de_DE.UTF-8");  // absent locales leave "C": the check still holds
    EXPECT_EQ(platform::fixedText(12.7, 3), L"12.700");
    EXPECT_EQ(platform::fixedText(-150.0, 3), L"-150.000");
    EXPECT_EQ(platform::fixedText(1.0, 6), L"1.000000");
    // With no decimals the point goes too, and 0.25 rounds down to 0.
    EXPECT_EQ(platform::fixedText(0.25, 0), L"0");
    EXPECT_DOUBLE_EQ(platform::textToDouble(platform::fixedText(2.5, 3)), 2.5);
    // The locale is process-wide, so later tests would otherwise inherit the German one.
    std::setlocale(LC_ALL, "C");
}

}  // namespace
