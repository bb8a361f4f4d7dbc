/*
 * Asks the offset callback for the height that belongs to a tool, after fitting the tool number
 * into the one byte the callback takes.
 */
#include "instructions/tool_change_height.h"

#include "library.h"

#include <cmath>

namespace lomdrak {

unsigned char ToolNumberForController(double tool) {
    if (!(tool > 0.0)) return 0;  // negative, zero and NaN
    const double whole = std::trunc(tool);
    // The limit is tested before the cast because converting an out-of-range double is undefined;
    // 12.7 gives 12.
    return whole >= 255.0 ? static_cast<unsigned char>(255) : static_cast<unsigned char>(whole);
}

double ToolChangeHeight(double tool) {
    OffsetCallback offset = Library().offset.load();
    if (offset == nullptr) return 0.0;
    unsigned char number = ToolNumberForController(tool);
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    offset(&number, &x, &y, &z);
    return z;
}

}  // namespace lomdrak
