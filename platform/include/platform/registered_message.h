#pragma once
// Message numbers agreed by name between modules that share no header (the
// custom controls of each plug-in and their parents). Every module of the
// process that registers the same name gets the same number.
#include <platform/wintypes.h>

namespace platform {

constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr UINT kLastRegisteredMessage = 0xFFFF;

// One number per name, compared without case, from kFirstRegisteredMessage
// up, stable for the life of the process. 0 for a null or empty name, or
// once the range is used up.
UINT RegisterWindowMessage(const wchar_t* name);

}  // namespace platform
