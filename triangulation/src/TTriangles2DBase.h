/*
 * Keeps triangles in one heap block that grows, while the caller reads only the plain pointer and
 * count it derives from. Append adds triangles one by one; Resize sets the count first and At then
 * fills the slots. Both enlarge the block through Reallocate and record the new capacity only once
 * that has succeeded. Slots from the count up to the capacity hold no valid triangles.
 */
#pragma once
// The triangle list handed to the caller: a growable array of triangles behind
// the plain TTriangles2D record the caller reads.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

#include "TTriangles2D.h"
#include "TriangulationError.h"

template <class T>
class TTriangles2DBase : public TTriangles2D<T> {
public:
    static constexpr std::int32_t kGrowthStep = 128;

    explicit TTriangles2DBase(std::int32_t initialCapacity)
    {
        // Null makes the first realloc act as malloc, so this must come before Reallocate.
        this->triangles = nullptr;
        this->count = 0;
        capacity_ = initialCapacity > kGrowthStep ? initialCapacity : kGrowthStep;
        Reallocate(capacity_);
    }

    virtual ~TTriangles2DBase()
    {
        std::free(this->triangles);
        this->triangles = nullptr;
    }

    TTriangles2DBase(const TTriangles2DBase&) = delete;
    TTriangles2DBase& operator=(const TTriangles2DBase&) = delete;

    std::int32_t Capacity() const { return capacity_; }

    // The new triangles are written afterwards through At().
    void Resize(std::int32_t n)
    {
        TRI_CHECK(n >= 0);
        if (n > capacity_) {
            // Rounds up to whole steps, so 129 gives 256; 64 bits keep counts near the 32-bit
            // limit from wrapping before the check.
            std::int64_t steps = (static_cast<std::int64_t>(n) + kGrowthStep - 1) / kGrowthStep;
            std::int64_t capacity = steps * kGrowthStep;
            TRI_CHECK(capacity <= std::numeric_limits<std::int32_t>::max());
            Reallocate(static_cast<std::int32_t>(capacity));
            capacity_ = static_cast<std::int32_t>(capacity);
        }
        this->count = n;
    }

    TTriangle2D<T>& At(std::int32_t index)
    {
        TRI_CHECK(index >= 0 && index < this->count);
        return this->triangles[index];
    }

    // Writes the triangle into the next slot and keeps it only when its three
    // corners are pairwise distinct.
    void Append(const TPoint2D<T>& a, const TPoint2D<T>& b, const TPoint2D<T>& c)
    {
        if (this->count == capacity_) {
            TRI_CHECK(capacity_ <= std::numeric_limits<std::int32_t>::max() - kGrowthStep);
            Reallocate(capacity_ + kGrowthStep);
            capacity_ += kGrowthStep;
        }
        this->triangles[this->count] = TTriangle2D<T>{a, b, c};
        // A rejected triangle lies past the count and is overwritten by the next Append; distinct
        // corners on one line are still kept.
        if (Equal(a, b) || Equal(b, c) || Equal(c, a)) return;
        ++this->count;
    }

private:
    static bool Equal(const TPoint2D<T>& p, const TPoint2D<T>& q) { return p.x == q.x && p.y == q.y; }

    void Reallocate(std::int32_t capacity)
    {
        void* grown = std::realloc(this->triangles, sizeof(TTriangle2D<T>) * static_cast<std::size_t>(capacity));
        // When realloc fails, any old block stays valid and owned by this object.
        if (grown == nullptr) throw std::bad_alloc();
        this->triangles = static_cast<TTriangle2D<T>*>(grown);
    }

    std::int32_t capacity_ = 0;
};
