/*
 * Makes tool-path elements in parse arena memory and takes them apart again, passing the same size
 * to Allocate and Free.
 */
#include "storage/path_elements.h"

#include "storage/parse_arena.h"

void PathElementDeleter::operator()(ToolPathElement* element) const noexcept {
    DeletePathElement(element);
}

PathElementPtr NewPathElement(const PathStyle& style) {
    void* place = ParseArena::Allocate(sizeof(ToolPathElement));
    static_assert(alignof(ToolPathElement) <= ParseArena::kAlignment);
    return PathElementPtr(new (place) ToolPathElement(style));
}

void DeletePathElement(ToolPathElement* element) noexcept {
    if (element == nullptr) return;
    // Free takes back bytes only, so the destructor has to run first.
    element->~ToolPathElement();
    ParseArena::Free(element, sizeof(ToolPathElement));
}
