/*
 * Numbers window message names, ignoring case, so that a name keeps its number for the life of the
 * process.
 */
#include <platform/registered_message.h>

#include "case_fold.h"

#include <map>
#include <mutex>
#include <string>

namespace platform {

UINT RegisterWindowMessage(const wchar_t* name)
{
    if (name == nullptr || *name == L'\0')
        return 0;
    static std::mutex m;
    static std::map<std::wstring, UINT> numbers;
    const std::lock_guard lock(m);
    const std::wstring key = detail::foldCase(name);
    if (const auto it = numbers.find(key); it != numbers.end())
        return it->second;
    // Entries are never removed, so the map's size is the next free offset. Once the range is used
    // up, a new name gets 0 and is not stored, while known names keep theirs.
    const UINT number = kFirstRegisteredMessage + static_cast<UINT>(numbers.size());
    if (number > kLastRegisteredMessage)
        return 0;
    numbers.emplace(key, number);
    return number;
}

}  // namespace platform
