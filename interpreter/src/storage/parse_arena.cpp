#include "storage/parse_arena.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ARENA_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ARENA_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ARENA_POISON(p, n) ((void)(p), (void)(n))
#define ARENA_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

thread_local ParseArena* g_current = nullptr;
std::atomic<std::size_t> g_mappedBytes{0};

// Objects carry no mark of where they came from: a bit per chunk-sized
// stretch of the address space says whether it is an arena chunk, and the
// chunk's first bytes name its arena. Anything else came from the heap.
constexpr unsigned kChunkShift = 21;
static_assert((std::size_t{1} << kChunkShift) == ParseArena::kChunkSize);
// User addresses lie below 2^47 on the systems we run on; a chunk mapped
// above that is refused.
constexpr std::size_t kChunkNumbers = std::size_t{1} << (47 - kChunkShift);
// Untouched parts of the map cost no memory: one page covers 64 GB.
std::atomic<std::uint64_t> g_chunkMap[kChunkNumbers / 64];

std::size_t ChunkNumber(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) >> kChunkShift;
}

bool IsChunk(const void* p) {
    const std::size_t n = ChunkNumber(p);
    if (n >= kChunkNumbers) return false;
    return (g_chunkMap[n / 64].load(std::memory_order_acquire) >> (n % 64) & 1) != 0;
}

void MarkChunk(const void* chunk, bool mapped) {
    const std::size_t n = ChunkNumber(chunk);
    const std::uint64_t bit = std::uint64_t{1} << (n % 64);
    if (mapped) {
        g_chunkMap[n / 64].fetch_or(bit, std::memory_order_release);
    } else {
        g_chunkMap[n / 64].fetch_and(~bit, std::memory_order_release);
    }
}

// A piece starts with the arena it came from (null for the heap).
constexpr std::size_t kPieceHeader = ParseArena::kAlignment;
static_assert(sizeof(void*) <= kPieceHeader);
// A chunk starts with its arena.
constexpr std::size_t kChunkHeader = ParseArena::kAlignment;

std::size_t Rounded(std::size_t size) {
    return (size + ParseArena::kAlignment - 1) & ~(ParseArena::kAlignment - 1);
}

// Every object block holds at least the link of a free list.
std::size_t BlockSize(std::size_t size) {
    return size < sizeof(void*) ? Rounded(sizeof(void*)) : Rounded(size);
}

// The pointer at the start of a block.
template <class T>
T* LoadPointer(const void* block) {
    T* pointer = nullptr;
    std::memcpy(&pointer, block, sizeof pointer);
    return pointer;
}

template <class T>
void StorePointer(void* block, T* pointer) {
    std::memcpy(block, &pointer, sizeof pointer);
}

// The arena whose chunk holds p, or null for heap memory.
ParseArena* ArenaOf(const void* p) {
    if (!IsChunk(p)) return nullptr;
    const auto chunk = reinterpret_cast<std::uintptr_t>(p) & ~(ParseArena::kChunkSize - 1);
    return LoadPointer<ParseArena>(reinterpret_cast<const void*>(chunk));
}

}  // namespace

ParseArena::~ParseArena() {
    for (void* chunk : chunks_) {
        ARENA_UNPOISON(chunk, kChunkSize);
        MarkChunk(chunk, false);
        munmap(chunk, kChunkSize);
        g_mappedBytes.fetch_sub(kChunkSize, std::memory_order_relaxed);
    }
}

ParseArena* ParseArena::Current() {
    return g_current;
}

std::size_t ParseArena::MappedBytes() {
    return g_mappedBytes.load(std::memory_order_relaxed);
}

void* ParseArena::Allocate(std::size_t size) {
    const std::size_t total = BlockSize(size);
    ParseArena* arena = total <= kLargestListed ? g_current : nullptr;
    void* block = arena != nullptr ? arena->Take(total) : std::malloc(total);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

void ParseArena::Free(void* p, std::size_t size) noexcept {
    if (p == nullptr) return;
    ParseArena* arena = ArenaOf(p);
    if (arena == nullptr) {
        std::free(p);
        return;
    }
    arena->Give(p, BlockSize(size));
}

void* ParseArena::AllocatePiece(std::size_t size) noexcept {
    const std::size_t total = Rounded(size + kPieceHeader);
    ParseArena* arena = total <= kChunkSize / 2 ? g_current : nullptr;
    void* block = nullptr;
    if (arena == nullptr) {
        block = std::malloc(total);
    } else {
        try {
            if (static_cast<std::size_t>(arena->end_ - arena->next_) < total) arena->AddChunk();
            block = arena->next_;
            arena->next_ += total;
            ARENA_UNPOISON(block, total);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    if (block == nullptr) return nullptr;
    StorePointer(block, arena);
    return static_cast<char*>(block) + kPieceHeader;
}

void ParseArena::FreePiece(void* p) noexcept {
    if (p == nullptr) return;
    void* block = static_cast<char*>(p) - kPieceHeader;
    if (LoadPointer<ParseArena>(block) == nullptr) std::free(block);
}

void* ParseArena::Take(std::size_t total) {
    void*& list = freeLists_[total / kAlignment];
    void* block = list;
    if (block != nullptr) {
        ARENA_UNPOISON(block, total);
        list = LoadPointer<void>(block);
    } else {
        if (static_cast<std::size_t>(end_ - next_) < total) AddChunk();
        block = next_;
        next_ += total;
        ARENA_UNPOISON(block, total);
    }
    return block;
}

void ParseArena::Give(void* block, std::size_t total) noexcept {
    void*& list = freeLists_[total / kAlignment];
    StorePointer(block, list);
    list = block;
    ARENA_POISON(block, total);
}

void ParseArena::AddChunk() {
    // Twice the size is mapped so that an aligned chunk lies inside; the
    // rest is unmapped again. Huge pages are only asked for: where the
    // kernel has none, the chunk stays in small pages.
    const std::size_t mapped = 2 * kChunkSize;
    void* region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(region);
    if (ChunkNumber(region) + 2 >= kChunkNumbers) {
        munmap(region, mapped);
        throw std::bad_alloc();
    }
    const std::uintptr_t aligned = (start + kChunkSize - 1) & ~(kChunkSize - 1);
    if (aligned > start) munmap(region, aligned - start);
    const std::uintptr_t tail = aligned + kChunkSize;
    if (start + mapped > tail) munmap(reinterpret_cast<void*>(tail), start + mapped - tail);
    auto* chunk = reinterpret_cast<char*>(aligned);
#ifdef MADV_HUGEPAGE
    madvise(chunk, kChunkSize, MADV_HUGEPAGE);
#endif
    try {
        chunks_.push_back(chunk);
    } catch (...) {
        munmap(chunk, kChunkSize);
        throw;
    }
    g_mappedBytes.fetch_add(kChunkSize, std::memory_order_relaxed);
    StorePointer(chunk, this);
    MarkChunk(chunk, true);
    ARENA_POISON(chunk + kChunkHeader, kChunkSize - kChunkHeader);
    // The rest of the previous chunk is left unused.
    next_ = chunk + kChunkHeader;
    end_ = chunk + kChunkSize;
}

ParseArenaScope::ParseArenaScope(ParseArena& arena) : previous_(g_current) {
    g_current = &arena;
}

ParseArenaScope::~ParseArenaScope() {
    g_current = previous_;
}
