#pragma once
// Storage owned by one parse result (a program and the programs it calls):
// the many small objects a parse makes - instructions, their transforms and
// word sets - come from large chunks instead of one heap allocation each,
// and all of it is given back at once when the program is destroyed. A cold
// parse of a long program then pays for few page faults (the chunks ask the
// kernel for huge pages) and no per-object allocator work.
//
// An object is taken from the arena of the ParseArenaScope open on its
// thread, or from the heap when none is open; its address tells which, so
// that it can be destroyed anywhere, and it carries no header. Memory given back goes to a list of its size
// and is used again by the next object of that size, so a parse that makes
// and drops objects over and over does not grow the arena. The arena must
// outlive every object taken from it: the program holds it as its first
// member and shares it with the programs it calls.
#include <array>
#include <cstddef>
#include <new>
#include <vector>

class ParseArena {
public:
    // Every allocation is aligned to this (ArenaAllocated refuses classes
    // that need more).
    static constexpr std::size_t kAlignment = alignof(std::max_align_t) < 8 ? alignof(std::max_align_t) : 8;
    // Chunks the size (and alignment) of a huge page.
    static constexpr std::size_t kChunkSize = std::size_t{2} << 20;

    ParseArena() = default;
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;
    ~ParseArena();

    // size bytes from the arena of the open scope, or from the heap; throws
    // std::bad_alloc when neither has room.
    static void* Allocate(std::size_t size);
    // Gives back memory from Allocate with the same size.
    static void Free(void* p, std::size_t size) noexcept;
    // A larger piece (up to half a chunk from an arena, more from the heap)
    // for storage that is given back only when its owner is destroyed, such
    // as the chunks of a pool: FreePiece returns heap memory at once and
    // leaves arena memory to the arena. Null when there is no room.
    static void* AllocatePiece(std::size_t size) noexcept;
    static void FreePiece(void* p) noexcept;

    // The arena new objects come from on this thread; null outside a scope.
    static ParseArena* Current();

    // Bytes of all arenas' chunks now mapped, in this process (for the
    // benchmarks: the heap counters do not see them).
    static std::size_t MappedBytes();

private:
    friend class ParseArenaScope;

    void* Take(std::size_t total);
    void Give(void* block, std::size_t total) noexcept;
    void AddChunk();

    // Blocks up to this size are kept in lists by size;
    // larger ones come from the heap.
    static constexpr std::size_t kLargestListed = 4096;
    std::array<void*, kLargestListed / kAlignment + 1> freeLists_{};
    std::vector<void*> chunks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// Objects made on this thread while the scope is open come from the arena.
// Scopes nest; the previous one is in force again when this one closes.
class ParseArenaScope {
public:
    explicit ParseArenaScope(ParseArena& arena);
    ParseArenaScope(const ParseArenaScope&) = delete;
    ParseArenaScope& operator=(const ParseArenaScope&) = delete;
    ~ParseArenaScope();

private:
    ParseArena* previous_;
};

// The allocator of a boost pool that takes its chunks from the parse arena.
struct ArenaPoolAllocator {
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    static char* malloc(size_type bytes) { return static_cast<char*>(ParseArena::AllocatePiece(bytes)); }
    static void free(char* block) { ParseArena::FreePiece(block); }
};

// A base that makes a class (and every class derived from it) take its
// objects from the parse arena.
class ArenaAllocated {
public:
    static void* operator new(std::size_t size) { return ParseArena::Allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { ParseArena::Free(p, size); }
    // A class aligned beyond what the arena gives cannot be made with new.
    static void* operator new(std::size_t, std::align_val_t) = delete;
    static void* operator new[](std::size_t) = delete;
};
