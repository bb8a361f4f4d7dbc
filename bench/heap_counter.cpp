/*
 * Replaces the global operator new and delete with versions over malloc and free that can keep
 * count of the bytes held, their peak and the number of allocations. The new operators go through
 * Allocate() and the delete operators through Release(), which update shared atomics only while
 * counting is on. Start() clears the figures and switches counting on; Stop() only switches it
 * off, so the figures can still be read afterwards.
 */
#include "heap_counter.h"

// Under AddressSanitizer operator new belongs to the sanitizer: nothing is
// counted there, and the figures read 0.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEAP_COUNTER_OFF 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define HEAP_COUNTER_OFF 1
#endif

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#ifndef HEAP_COUNTER_OFF

namespace {

// Signed: a block allocated before Start() and released while counting
// subtracts its size.
std::atomic<long long> g_current{0};
std::atomic<long long> g_peak{0};
std::atomic<std::size_t> g_allocations{0};
std::atomic<bool> g_counting{false};

// The usable size can exceed the size asked for, but it is the same at allocation and release, so
// the two cancel out.
long long UsableSize(void* p) { return static_cast<long long>(malloc_usable_size(p)); }

void* Allocate(std::size_t size, std::size_t alignment) {
    // malloc(0) may return null, which would look like a failure, so one byte is requested.
    // aligned_alloc gets a multiple of the alignment: 100 bytes at 64 become 128.
    void* p = alignment <= alignof(std::max_align_t) ? std::malloc(size == 0 ? 1 : size)
                                                     : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p == nullptr) throw std::bad_alloc();
    if (!g_counting.load(std::memory_order_relaxed)) return p;
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // fetch_add returns the total before the addition, so the size is added once more.
    const long long now = g_current.fetch_add(UsableSize(p), std::memory_order_relaxed) + UsableSize(p);
    long long peak = g_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}

void Release(void* p) {
    if (p == nullptr) return;
    if (g_counting.load(std::memory_order_relaxed)) g_current.fetch_sub(UsableSize(p), std::memory_order_relaxed);
    std::free(p);
}

std::size_t NotBelowZero(long long v) { return static_cast<std::size_t>(std::max(v, 0LL)); }

}  // namespace

namespace heap_counter {

void Start() {
    g_current.store(0);
    g_peak.store(0);
    g_allocations.store(0);
    g_counting.store(true);
}
void Stop() { g_counting.store(false); }
std::size_t Current() { return NotBelowZero(g_current.load()); }
std::size_t Peak() { return NotBelowZero(g_peak.load()); }
// Drops the peak to what is held now, not to zero, so a later Peak() minus that amount is what the
// next step added.
void ResetPeak() { g_peak.store(g_current.load()); }
std::size_t Allocations() { return g_allocations.load(); }

}  // namespace heap_counter

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
// Size and alignment arguments are ignored in all forms, since free() takes blocks from both
// malloc and aligned_alloc.
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

#else

namespace heap_counter {

void Start() {}
void Stop() {}
std::size_t Current() { return 0; }
std::size_t Peak() { return 0; }
void ResetPeak() {}
std::size_t Allocations() { return 0; }

}  // namespace heap_counter

#endif
