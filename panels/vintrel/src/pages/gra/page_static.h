#pragma once
// The single-text static of the GRA and PAR pages: one line of text in its
// owner's font and colours, drawn whole at each change.
#include <panelframe/base_static.h>

namespace vintrel {

using PageStatic = CBaseStatic;

}  // namespace vintrel
