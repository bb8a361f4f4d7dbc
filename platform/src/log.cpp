/*
 * Writes debug lines to stderr while the environment variable NCSIM_DEBUG is non-empty; wide text
 * is converted to UTF-8 and takes the same path.
 */
#include <platform/log.h>
#include <platform/codec.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform {

bool debugLogEnabled()
{
    // Evaluated once, at the first call; later environment changes have no effect.
    static const bool enabled = [] {
        const char* v = std::getenv("NCSIM_DEBUG");
        return v != nullptr && *v != '\0';
    }();
    return enabled;
}

void debugLog(std::string_view text)
{
    if (!debugLogEnabled())
        return;
    static std::mutex m;
    std::lock_guard lock(m);
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

void debugLog(std::wstring_view text)
{
    if (debugLogEnabled())
        debugLog(std::string_view(wideToUtf8(text)));
}

}  // namespace platform
