#pragma once
// The tool-path elements the interpreter makes come from the parse arena,
// like the instructions that make them: a long program's path then costs
// one allocation less per element. The path list owns them until it gives
// each back with DeletePathElement (never with delete).
#include "lomdrak/path_types.h"

#include <memory>

struct PathElementDeleter {
    void operator()(ToolPathElement* element) const noexcept;
};
using PathElementPtr = std::unique_ptr<ToolPathElement, PathElementDeleter>;

PathElementPtr NewPathElement(const PathStyle& style);
void DeletePathElement(ToolPathElement* element) noexcept;
