#pragma once
// Developer trace: silent unless NCSIM_DEBUG is set, then one line to stderr.
#include <string_view>

namespace platform {

bool debugLogEnabled();
void debugLog(std::string_view text);
void debugLog(std::wstring_view text);

}  // namespace platform
