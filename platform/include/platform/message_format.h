#pragma once
// Language texts used as printf-style formats ("%s must lie between %g and
// %g."). Translators write these texts, so a text is never trusted to match
// its arguments: each conversion is checked against the argument it takes,
// and a text whose conversions do not fit is shown as written.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

using MessageArgument = std::variant<std::wstring_view, double>;

// Fills the conversions of format in order from args: %s (and %ls, %S) takes
// a text, %d %i %u take a number (truncated), %f %e %g (with l, flags, width
// and precision of at most two digits) a number; %% is a percent sign.
// "%2$s" takes the second argument, so a translation may reorder them.
// Arguments beyond the conversions are ignored. When a conversion is of
// another kind than its argument, has no argument or is unknown, the result
// is format itself. The result is cut to maxLength characters.
std::wstring FormatMessageText(std::wstring_view format, std::initializer_list<MessageArgument> args,
                               std::size_t maxLength = 511);

}  // namespace platform
