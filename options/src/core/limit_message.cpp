/*
 * Builds the text of a refusal by looking up its format and filling in what the message carries.
 */
#include "core/limit_message.h"

#include "core/options_state.h"

#include <platform/message_format.h>

namespace options {

std::wstring LimitMessageText(const LimitMessage& message)
{
    const std::wstring format = GetLanText(message.key);
    if (!message.range)
        return format;
    const double low = message.range->first;
    const double high = message.range->second;
    // The arguments shift by one: without a name low comes first, with a name it comes second.
    if (message.nameKey.empty())
        return platform::FormatMessageText(format, {low, high});
    const std::wstring name = GetLanText(message.nameKey);
    return platform::FormatMessageText(format, {std::wstring_view(name), low, high});
}

}  // namespace options
