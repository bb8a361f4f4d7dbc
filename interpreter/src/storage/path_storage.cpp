/*
 * Takes and returns path storage through the parse arena; both calls must give the same byte
 * count.
 */
#include "storage/parse_arena.h"

#include <lomdrak/path_array.h>

namespace lomdrak {

void* AllocatePathStorage(std::size_t bytes) {
    return ParseArena::Allocate(bytes);
}

void FreePathStorage(void* storage, std::size_t bytes) noexcept {
    ParseArena::Free(storage, bytes);
}

}  // namespace lomdrak
