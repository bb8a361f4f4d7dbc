#pragma once
// The generator's edge map: one entry per face edge, the used ones packed at
// the front so that the edge lookup scans only the edges still waiting for
// their second face.
#include <engine/shadow_volume.h>

#include <vector>

namespace engine::shadow {

struct EdgeMap {
    std::vector<EdgeMapEntry> entries;  // all empty at first
    int used = 0;

    // The last used entry moves into the slot of the removed one; the
    // vacated slot becomes empty.
    void remove(int index);
};

inline bool complete(const int (&edge)[2]) { return edge[0] != -1 && edge[1] != -1; }

}  // namespace engine::shadow
