#include <platform/codec.h>

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::string bytes(std::initializer_list<unsigned char> list)
{
    return std::string(list.begin(), list.end());
}

}  // namespace

TEST(Codec, Gb18030KnownVectorsBothWays)
{
    // Vectors checked against `iconv -f UTF-8 -t GB18030`.
    struct Case { std::wstring text; std::string gb; };
    const Case cases[] = {
        {L"G81 X10", "G81 X10"},
        {L"\u4E2D\u6587", bytes({0xD6, 0xD0, 0xCE, 0xC4})},   // two-byte Chinese
        {L"\u20AC", bytes({0xA2, 0xE3})},                      // euro sign
        {L"\u00E9", bytes({0xA8, 0xA6})},
        {L"\u0080", bytes({0x81, 0x30, 0x81, 0x30})},          // four-byte form
        {L"\U0001F600", bytes({0x94, 0x39, 0xFC, 0x36})},      // beyond the BMP
        {L"\uFFFD", bytes({0x84, 0x31, 0xA4, 0x37})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(gb18030ToWide(c.gb), c.text) << c.gb;
        EXPECT_EQ(wideToGb18030(c.text), c.gb) << c.gb;
    }
}

TEST(Codec, Gb18030InvalidBytesBecomeReplacementAndDecodingGoesOn)
{
    // A lead byte with a bad trail byte, a byte that starts nothing, and a
    // four-byte sequence cut off at the end of the input.
    const std::string input = std::string("A") + bytes({0x81, 0x0A}) + "B" + bytes({0xFF}) + "C" + bytes({0x81, 0x30, 0x81});
    EXPECT_EQ(gb18030ToWide(input), L"A\uFFFD\nB\uFFFDC\uFFFD");
    // A long input crosses the converter's internal buffer many times.
    std::string longInput;
    std::wstring expected;
    for (int i = 0; i < 5000; ++i) {
        longInput += bytes({0xD6, 0xD0, 0xFF});
        expected += L"\u4E2D\uFFFD";
    }
    EXPECT_EQ(gb18030ToWide(longInput), expected);
    EXPECT_EQ(wideToGb18030(std::wstring(3, L'\u4E2D') + L"x"), bytes({0xD6, 0xD0, 0xD6, 0xD0, 0xD6, 0xD0, 'x'}));
}

TEST(Codec, Utf8InvalidSequencesBecomeReplacement)
{
    struct Case { std::string input; std::wstring expected; };
    const Case cases[] = {
        {std::string("a") + bytes({0xE4, 0xB8}) + "b", L"a\uFFFDb"},              // truncated
        {bytes({0x80}) + "x", L"\uFFFDx"},                             // stray continuation
        {bytes({0xC0, 0x80}), L"\uFFFD\uFFFD"},                        // overlong NUL
        {bytes({0xED, 0xA0, 0x80}), L"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {bytes({0xF4, 0x90, 0x80, 0x80}), L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {bytes({0xF0, 0x9F, 0x98}), L"\uFFFD"},                        // cut-off four-byte
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(isValidUtf8(c.input));
        EXPECT_EQ(utf8ToWide(c.input), c.expected);
    }
    EXPECT_TRUE(isValidUtf8(""));
    EXPECT_TRUE(isValidUtf8("\xE4\xB8\xAD\xF0\x9F\x98\x80"));
}

TEST(Codec, Utf8RoundTripAndInvalidWideValues)
{
    const std::wstring text = L"N10 G01 ; \u4E2D\u6587 \u00E9 \U0001F600 \u20AC";
    EXPECT_EQ(utf8ToWide(wideToUtf8(text)), text);
    EXPECT_EQ(wideToUtf8(L"\u4E2D"), "\xE4\xB8\xAD");
    // A lone surrogate and a value beyond Unicode are not valid scalars.
    const std::wstring bad{L'a', static_cast<wchar_t>(0xD800), L'b', static_cast<wchar_t>(0x110000)};
    EXPECT_EQ(wideToUtf8(bad), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    EXPECT_EQ(wideToUtf16le(bad, false), bytes({'a', 0, 0xFD, 0xFF, 'b', 0, 0xFD, 0xFF}));
}

TEST(Codec, DecodeAnsiTextPrefersUtf8ElseGb18030)
{
    EXPECT_EQ(decodeAnsiText("\xEF\xBB\xBF" "G90\r\n"), L"G90\r\n");
    EXPECT_EQ(decodeAnsiText("\xE4\xB8\xAD\xE6\x96\x87"), L"\u4E2D\u6587");
    EXPECT_EQ(decodeAnsiText(bytes({'(', 0xD6, 0xD0, 0xCE, 0xC4, ')'})), L"(\u4E2D\u6587)");
    EXPECT_EQ(encodeAnsiText(L"\u4E2D\u6587"), "\xE4\xB8\xAD\xE6\x96\x87");
}

TEST(Codec, Utf16leRoundTripWithAndWithoutBom)
{
    const std::wstring text = L"[Tool]\r\nName=\u4E2D\u6587\U0001F600";
    const std::string withBom = wideToUtf16le(text, true);
    const std::string plain = wideToUtf16le(text, false);
    EXPECT_EQ(withBom.substr(0, 2), bytes({0xFF, 0xFE}));
    EXPECT_EQ(withBom.substr(2), plain);
    EXPECT_EQ(plain.substr(plain.size() - 4), bytes({0x3D, 0xD8, 0x00, 0xDE}));  // surrogate pair
    EXPECT_EQ(utf16leToWide(withBom), text);
    EXPECT_EQ(utf16leToWide(plain), text);
}

TEST(Codec, Utf16leBrokenInput)
{
    // Odd trailing byte ignored; unpaired high and low surrogates replaced.
    EXPECT_EQ(utf16leToWide(bytes({'a', 0, 'b'})), L"a");
    EXPECT_EQ(utf16leToWide(bytes({0x3D, 0xD8, 'x', 0})), L"\uFFFDx");
    EXPECT_EQ(utf16leToWide(bytes({0x00, 0xDE, 'x', 0})), L"\uFFFDx");
    EXPECT_EQ(utf16leToWide(bytes({0x3D, 0xD8})), L"\uFFFD");
    EXPECT_EQ(utf16leToWide(bytes({0xFF, 0xFE})), L"");
}

TEST(Codec, ProgramTextEndsLinesAsTheEditorAndKeepsNulVisible)
{
    using namespace std::string_literals;
    const std::pair<std::string, std::wstring> cases[] = {
        {"A\r\nB\nC\rD", L"A\nB\nC\nD"},
        {"A\r\r\nB\r", L"A\r\nB\r"},  // a CR before a CR, or last, stays
        {"\xEF\xBB\xBFG01\rX1", L"G01\nX1"},
        {"G01 X\0001\n"s, L"G01 X\uFFFD1\n"},
        {wideToUtf16le(L"G01\r\nX1\rY\u00B02", true), L"G01\nX1\nY\u00B02"},
        {wideToUtf16le(L"X"s + L'\0' + L"1", true), L"X\uFFFD1"},
        {"\xC4\xE3", L"\u4F60"},  // GB18030 still read when not UTF-8
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(decodeProgramText(input), expected) << input;
}
