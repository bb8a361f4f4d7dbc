#pragma once
// Text conversions shared by the interpreter: "ANSI" (narrow) text and wide
// text, numbers as display text, and the blank-trimming helpers.
#include <string>
#include <string_view>

namespace lomdrak {

// Narrow text of the ANSI family (UTF-8, or GB18030 when not valid UTF-8)
// to wide text.
std::wstring ToWide(std::string_view text);
// Wide text to narrow text for files and narrow interfaces (UTF-8).
std::string ToNarrow(std::wstring_view text);

// Decimal text of an integer ("%d").
std::wstring IntToText(int value);
// Display text of a number: whole numbers (and values within FLT_EPSILON of
// one) as integers, everything else with three decimals rounded to the
// nearest thousandth; "-0.000" is written "0.000".
std::wstring NumberToText(double value);

// Blank means the space character only.
void RemoveBlanks(std::wstring& text);        // every space
void TrimLeadingBlanks(std::wstring& text);   // the spaces at the start
void TrimTrailingBlanks(std::wstring& text);  // the spaces at the end
// When text begins or ends with spaces, out receives it without them and the
// result is true; otherwise false and out is left alone.
bool TrimBlanksCopy(std::wstring_view text, std::wstring& out);
// Characters [from, to) without leading and trailing spaces; the range is
// clipped to the text.
std::wstring SubTextTrimmed(std::wstring_view text, int from, int to);
// Raises one character to upper case in place.
void UpperCaseChar(wchar_t& c);

}  // namespace lomdrak
