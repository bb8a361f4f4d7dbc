#include "export_guard.h"

#include <platform/log.h>

#include <string>

namespace lomdrak {

void LogExportFailure(const char* what) noexcept {
    try {
        platform::debugLog(std::string("Lomdrak: an export stopped an exception: ") + what);
    } catch (...) {
        // Nothing more can be said.
    }
}

}  // namespace lomdrak
