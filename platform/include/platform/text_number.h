#pragma once
// Numbers in configuration texts, read and written the same way whatever the
// user's locale (a Qt program runs under it, where the C runtime may want a
// decimal comma).
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The leading number of a text as the C runtime reads it (blanks, a sign,
// digits with a point, an exponent), 0 when there is none.
double textToDouble(std::wstring_view text);

// value with a fixed number of decimals, as "%.<decimals>f" writes it in the
// C locale ("12.700" for 12.7 and 3 decimals).
std::wstring fixedText(double value, int decimals);

// The value of a hexadecimal digit (either case); nothing for another character.
std::optional<unsigned> hexDigitValue(wchar_t c);

}  // namespace platform
