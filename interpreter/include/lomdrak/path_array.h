#pragma once
// The growable arrays of the tool path: the points of an element and the
// element pointers of a block. A long program's path holds millions of
// them, so they are kept small (16 bytes; an array of one pointer holds it
// inline) and take their storage from the interpreter, which places it in
// the storage of the parse result being built when there is one and on the
// heap otherwise. Either way an array can be grown, copied and destroyed
// anywhere, by the interpreter or by the programs that read the path.
//
// Only for trivially copyable values (points, pointers).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Exported from the interpreter library: the arithmetic members of VECTOR3D
// and the path storage are defined inside it, so that the controller can use
// them too.
#ifndef LOMDRAK_PATH_API
#define LOMDRAK_PATH_API __attribute__((visibility("default")))
#endif

namespace lomdrak {
// bytes of storage for a path array; throws std::bad_alloc when there is no
// room. FreePathStorage takes it back with the same size from any thread.
LOMDRAK_PATH_API void* AllocatePathStorage(std::size_t bytes);
LOMDRAK_PATH_API void FreePathStorage(void* storage, std::size_t bytes) noexcept;
}  // namespace lomdrak

template <class T>
class PathArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;

    PathArray() = default;
    PathArray(std::initializer_list<T> values) { assign(values.begin(), values.end()); }
    PathArray(const PathArray& other) { assign(other.begin(), other.end()); }
    PathArray(PathArray&& other) noexcept { Take(other); }
    PathArray& operator=(const PathArray& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    PathArray& operator=(PathArray&& other) noexcept {
        if (this != &other) {
            Release();
            Take(other);
        }
        return *this;
    }
    ~PathArray() { Release(); }

    // The array objects themselves come from the same storage (a block's
    // element array is made once per block).
    static void* operator new(std::size_t bytes) { return lomdrak::AllocatePathStorage(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { lomdrak::FreePathStorage(p, bytes); }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_type capacity() const { return capacity_; }
    T* data() { return Inline() ? reinterpret_cast<T*>(inline_) : heap_; }
    const T* data() const { return Inline() ? reinterpret_cast<const T*>(inline_) : heap_; }
    T* begin() { return data(); }
    T* end() { return data() + size_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size_; }
    T& operator[](size_type i) { return data()[i]; }
    const T& operator[](size_type i) const { return data()[i]; }
    T& at(size_type i) {
        if (i >= size_) throw std::out_of_range("path array index");
        return data()[i];
    }
    const T& at(size_type i) const { return const_cast<PathArray&>(*this).at(i); }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }

    void reserve(size_type wanted) {
        if (wanted <= capacity_) return;
        if (wanted > kMaxSize) throw std::bad_alloc();
        T* storage = static_cast<T*>(lomdrak::AllocatePathStorage(wanted * sizeof(T)));
        const std::uint32_t size = size_;
        if (size != 0) std::memcpy(static_cast<void*>(storage), data(), size * sizeof(T));
        Release();
        heap_ = storage;
        size_ = size;
        capacity_ = static_cast<std::uint32_t>(wanted);
    }
    void push_back(const T& value) {
        if (size_ == capacity_) {
            const T copy = value;  // value may lie in the storage about to move
            Grow(size_ + 1);
            data()[size_++] = copy;
            return;
        }
        data()[size_++] = value;
    }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        push_back(T(std::forward<Args>(args)...));
        return back();
    }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }
    void resize(size_type n) {
        reserve(n);
        for (size_type i = size_; i < n; ++i) data()[i] = T{};
        size_ = static_cast<std::uint32_t>(n);
    }
    template <class It>
    void assign(It first, It last) {
        clear();
        insert(end(), first, last);
    }
    // Inserts [first, last) before position; the range must not lie in this
    // array.
    template <class It>
    T* insert(T* position, It first, It last) {
        const size_type at = static_cast<size_type>(position - data());
        const auto count = static_cast<size_type>(std::distance(first, last));
        if (count == 0) return data() + at;
        if (size_ + count > capacity_) Grow(size_ + count);
        T* base = data();
        std::memmove(static_cast<void*>(base + at + count), base + at, (size_ - at) * sizeof(T));
        std::copy(first, last, base + at);
        size_ += static_cast<std::uint32_t>(count);
        return base + at;
    }
    T* insert(T* position, const T& value) {
        const T copy = value;
        return insert(position, &copy, &copy + 1);
    }
    T* erase(T* first, T* last) {
        T* base = data();
        std::memmove(static_cast<void*>(first), last, static_cast<std::size_t>(base + size_ - last) * sizeof(T));
        size_ -= static_cast<std::uint32_t>(last - first);
        return first;
    }
    T* erase(T* position) { return erase(position, position + 1); }

    friend bool operator==(const PathArray& a, const PathArray& b) {
        return a.size_ == b.size_ && std::equal(a.begin(), a.end(), b.begin());
    }

private:
    // Values that fit in the pointer's place are kept there while there
    // are that few of them.
    static constexpr std::uint32_t kInlineCapacity = sizeof(T*) / sizeof(T);
    static constexpr size_type kMaxSize = std::numeric_limits<std::uint32_t>::max() / 2;

    bool Inline() const { return capacity_ <= kInlineCapacity; }
    void Grow(size_type wanted) { reserve(std::max<size_type>(wanted, size_type{capacity_} * 2)); }
    void Release() noexcept {
        if (!Inline()) lomdrak::FreePathStorage(heap_, capacity_ * sizeof(T));
        heap_ = nullptr;
        capacity_ = kInlineCapacity;
        size_ = 0;
    }
    void Take(PathArray& other) noexcept {
        std::memcpy(static_cast<void*>(this), &other, sizeof(PathArray));
        other.heap_ = nullptr;
        other.size_ = 0;
        other.capacity_ = kInlineCapacity;
    }

    union {
        T* heap_ = nullptr;
        alignas(T*) unsigned char inline_[sizeof(T*)];
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = kInlineCapacity;
};
