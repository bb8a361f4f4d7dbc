/*
 * Stores its elements in unique_ptr slots whose place is told by capacity_ alone: 1 means the slot
 * inside the object, more means an array at spread_. Every slot up to capacity_ is a constructed
 * pointer, and those from size_ on are null, which push_back and the destructor rely on. When
 * push_back or reserve needs more room, Grow moves the elements into storage from
 * ParseArena::Allocate, and earlier iterators go stale. A list whose array came from an arena must
 * be destroyed before that arena.
 */
#pragma once
// A list of owning pointers in two words: the one element most lists hold
// is kept inside the list, more go to storage from the parse arena. Blocks
// and instructions, of which a long program has millions, each hold one.
// The deleter decides what giving up an element means (by default it is
// destroyed).
#include "storage/parse_arena.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <utility>

template <class T, class Deleter = std::default_delete<T>>
class OwningList {
public:
    using value_type = std::unique_ptr<T, Deleter>;
    using iterator = value_type*;
    using const_iterator = const value_type*;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    OwningList() noexcept { new (inline_) value_type(); }
    OwningList(const OwningList&) = delete;
    OwningList& operator=(const OwningList&) = delete;
    OwningList(OwningList&& other) noexcept { TakeFrom(other); }
    OwningList& operator=(OwningList&& other) noexcept {
        // On self-assignment Destroy would give up the very elements about to be taken.
        if (this != &other) {
            Destroy();
            TakeFrom(other);
        }
        return *this;
    }
    ~OwningList() { Destroy(); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    value_type& operator[](std::size_t i) { return data()[i]; }
    const value_type& operator[](std::size_t i) const { return data()[i]; }
    value_type& front() { return data()[0]; }
    const value_type& front() const { return data()[0]; }
    value_type& back() { return data()[size_ - 1]; }
    const value_type& back() const { return data()[size_ - 1]; }

    void reserve(std::size_t n) {
        if (n > capacity_) Grow(n);
    }
    void push_back(value_type element) {
        // Room goes 1, 2, 4, 8. The product is formed in size_t, so doubling 2^31 gives 2^32,
        // which Grow refuses, and not a wrapped 0.
        if (size_ == capacity_) Grow(std::size_t{capacity_} * 2);
        data()[size_] = std::move(element);
        ++size_;
    }
    template <class... Args>
    value_type& emplace_back(Args&&... args) {
        push_back(value_type(std::forward<Args>(args)...));
        return back();
    }
    // Removes the element at position; the ones after it move up.
    iterator erase(const_iterator position) {
        value_type* first = data();
        const std::size_t index = static_cast<std::size_t>(position - first);
        // Position must point at an element, not at end(). Erasing A from A, B, C moves B over A,
        // which hands A to the deleter; C follows and the third slot is left null. For the last
        // element the loop does nothing and the reset below gives it up.
        for (std::size_t i = index; i + 1 < size_; ++i) first[i] = std::move(first[i + 1]);
        --size_;
        first[size_].reset();
        return first + index;
    }
    void clear() {
        for (std::size_t i = 0; i < size_; ++i) data()[i].reset();
        size_ = 0;
    }

private:
    bool IsInline() const { return capacity_ == 1; }
    value_type* data() { return IsInline() ? std::launder(reinterpret_cast<value_type*>(inline_)) : spread_; }
    const value_type* data() const {
        return IsInline() ? std::launder(reinterpret_cast<const value_type*>(inline_)) : spread_;
    }

    // Room for n elements (n above the capacity), the present ones moved in.
    void Grow(std::size_t n) {
        if (n > UINT32_MAX) throw std::bad_alloc();
        auto* storage = static_cast<value_type*>(ParseArena::Allocate(n * sizeof(value_type)));
        for (std::size_t i = 0; i < n; ++i) new (storage + i) value_type();
        value_type* old = data();
        for (std::size_t i = 0; i < size_; ++i) storage[i] = std::move(old[i]);
        // spread_ and inline_ share their bytes, so the old slots must be emptied and released
        // before spread_ is written. Release also still needs the old capacity_ to find them.
        Release();
        spread_ = storage;
        capacity_ = static_cast<std::uint32_t>(n);
    }
    // Gives back the storage, whose elements are empty or moved away.
    void Release() noexcept {
        value_type* elements = data();
        // Counts from capacity_, not size_, because the unused slots were constructed too. No slot
        // is left afterwards, so a caller that keeps the list in use must set up new ones.
        for (std::size_t i = capacity_; i > 0; --i) elements[i - 1].~value_type();
        if (!IsInline()) ParseArena::Free(elements, std::size_t{capacity_} * sizeof(value_type));
    }
    void Destroy() noexcept {
        clear();
        Release();
    }
    void TakeFrom(OwningList& other) noexcept {
        size_ = other.size_;
        capacity_ = other.capacity_;
        if (other.IsInline()) {
            new (inline_) value_type(std::move(*other.data()));
        } else {
            // The array changes hands without its elements being touched. The pointer is copied
            // first, since the new inline slot of other overwrites the same bytes.
            spread_ = other.spread_;
            other.capacity_ = 1;
            new (other.inline_) value_type();
        }
        other.size_ = 0;
    }

    // A deleter that carries state would make the slot larger than the pointer it shares the union
    // with.
    static_assert(sizeof(value_type) == sizeof(value_type*));
    static_assert(alignof(value_type) <= ParseArena::kAlignment);
    union {
        alignas(value_type) unsigned char inline_[sizeof(value_type)];
        value_type* spread_;
    };
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 1;
};
