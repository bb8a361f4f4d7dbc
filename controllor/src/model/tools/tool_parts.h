#pragma once
// Which shank and insert each tool type gets, made but not yet built.
#include <controllor/tool_insert.h>
#include <controllor/tool_shank.h>

#include <memory>

struct ToolParts {
    std::shared_ptr<CToolShank> shank;
    std::shared_ptr<CToolInsert> insert;
};

// Whether the type has a shank and an insert.
bool HasToolGeometry(unsigned char type);
// Both null for a type without geometry.
ToolParts MakeToolParts(unsigned char type);
