/*
 * Looks a key's text up with GetLanText and converts it to a QString, after appending any tail.
 */
#include "update/ui_text.h"

#include "core/options_state.h"

namespace options {

QString UiText(std::wstring_view key)
{
    return QString::fromStdWString(GetLanText(key));
}

QString UiText(std::wstring_view key, std::wstring_view tail)
{
    return QString::fromStdWString(GetLanText(key).append(tail));
}

}  // namespace options
