/*
 * Finds the slot for a directed edge and removes finished ones; neighbouring faces run along a
 * shared edge in opposite directions, so a match is the reversed pair. Used entries are packed in
 * front, so the first empty slot proves that no match exists.
 */
#include "shadow/edge_map.h"

int FindEdgeEntry(int a, int b, const EdgeMapEntry* map, int count) {
    for (int i = 0; i < count; ++i) {
        const int* old = map[i].m_anOldEdge;
        if ((old[0] == -1 && old[1] == -1) || (old[0] == b && old[1] == a)) return i;
    }
    return -1;
}

namespace engine::shadow {

void EdgeMap::remove(int index) {
    entries[static_cast<std::size_t>(index)] = entries[static_cast<std::size_t>(used - 1)];
    entries[static_cast<std::size_t>(used - 1)] = EdgeMapEntry{};
    --used;
}

}  // namespace engine::shadow
