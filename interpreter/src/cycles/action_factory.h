#pragma once
// The step classes by the step names a script uses.
#include "cycles/action.h"

#include <memory>
#include <string_view>

namespace lomdrak {

// A new action for the step name (exact comparison); null for a name no
// step has.
std::unique_ptr<CAction> CreateAction(std::wstring_view stepName);

}  // namespace lomdrak
