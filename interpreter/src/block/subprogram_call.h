#pragma once
// M98: the subprogram call with its repetitions.
#include "block/dispatch_context.h"

namespace lomdrak {

// Reads the program number and repeat count from the line's P (and L) word,
// ends the scan of the line, and appends one call per repetition, each with
// the subprogram parsed from where the previous one ended.
void CallSubprogram(DispatchContext& context);

}  // namespace lomdrak
