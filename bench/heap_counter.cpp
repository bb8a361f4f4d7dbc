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

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#ifndef HEAP_COUNTER_OFF

namespace {

std::atomic<std::size_t> g_current{0};
std::atomic<std::size_t> g_peak{0};
std::atomic<std::size_t> g_allocations{0};

void* Allocate(std::size_t size, std::size_t alignment) {
    void* p = alignment <= alignof(std::max_align_t) ? std::malloc(size == 0 ? 1 : size)
                                                     : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    if (p == nullptr) throw std::bad_alloc();
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t now = g_current.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t peak = g_peak.load(std::memory_order_relaxed);
    while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}

void Release(void* p) {
    if (p == nullptr) return;
    g_current.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

namespace heap_counter {

std::size_t Current() { return g_current.load(); }
std::size_t Peak() { return g_peak.load(); }
void ResetPeak() { g_peak.store(g_current.load()); }
std::size_t Allocations() { return g_allocations.load(); }

}  // namespace heap_counter

void* operator new(std::size_t size) { return Allocate(size, 0); }
void* operator new[](std::size_t size) { return Allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return Allocate(size, static_cast<std::size_t>(a)); }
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

std::size_t Current() { return 0; }
std::size_t Peak() { return 0; }
void ResetPeak() {}
std::size_t Allocations() { return 0; }

}  // namespace heap_counter

#endif
