#pragma once
// The two model files as the build generated them, byte for byte.
#include <string_view>

namespace quillon {

std::string_view MachineModelBytes();
std::string_view PendantModelBytes();

}  // namespace quillon
