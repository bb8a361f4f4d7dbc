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

// Each block starts with the arena it came from (null for the heap); a
// block in a free list keeps the next block of the list there instead.
constexpr std::size_t kHeader = ParseArena::kAlignment;
static_assert(sizeof(void*) <= kHeader);

std::size_t BlockSize(std::size_t size) {
    return (size + kHeader + ParseArena::kAlignment - 1) & ~(ParseArena::kAlignment - 1);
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

}  // namespace

ParseArena::~ParseArena() {
    for (void* chunk : chunks_) {
        ARENA_UNPOISON(chunk, kChunkSize);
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
    StorePointer(block, arena);
    return static_cast<char*>(block) + kHeader;
}

void ParseArena::Free(void* p, std::size_t size) noexcept {
    if (p == nullptr) return;
    void* block = static_cast<char*>(p) - kHeader;
    ParseArena* arena = LoadPointer<ParseArena>(block);
    if (arena == nullptr) {
        std::free(block);
        return;
    }
    arena->Give(block, BlockSize(size));
}

void* ParseArena::AllocatePiece(std::size_t size) noexcept {
    const std::size_t total = BlockSize(size);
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
    return static_cast<char*>(block) + kHeader;
}

void ParseArena::FreePiece(void* p) noexcept {
    if (p == nullptr) return;
    void* block = static_cast<char*>(p) - kHeader;
    if (LoadPointer<ParseArena>(block) == nullptr) std::free(block);
}

void* ParseArena::Take(std::size_t total) {
    void*& list = freeLists_[total / kAlignment];
    void* block = list;
    if (block != nullptr) {
        list = LoadPointer<void>(block);
    } else {
        if (static_cast<std::size_t>(end_ - next_) < total) AddChunk();
        block = next_;
        next_ += total;
    }
    ARENA_UNPOISON(block, total);
    return block;
}

void ParseArena::Give(void* block, std::size_t total) noexcept {
    void*& list = freeLists_[total / kAlignment];
    StorePointer(block, list);
    list = block;
    ARENA_POISON(static_cast<char*>(block) + kHeader, total - kHeader);
}

void ParseArena::AddChunk() {
    // Twice the size is mapped so that an aligned chunk lies inside; the
    // rest is unmapped again. Huge pages are only asked for: where the
    // kernel has none, the chunk stays in small pages.
    const std::size_t mapped = 2 * kChunkSize;
    void* region = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(region);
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
    ARENA_POISON(chunk, kChunkSize);
    // The rest of the previous chunk is left unused.
    next_ = chunk;
    end_ = chunk + kChunkSize;
}

ParseArenaScope::ParseArenaScope(ParseArena& arena) : previous_(g_current) {
    g_current = &arena;
}

ParseArenaScope::~ParseArenaScope() {
    g_current = previous_;
}
