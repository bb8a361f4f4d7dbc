#pragma once
// A coordinate transform of a motion: it turns the programmed end point into
// the actual one. Each transform keeps a copy of the modal instruction that
// defines it (its words are the transform's parameters); copies of a
// transform, and transforms made while the setting did not change, share
// that copy for reading. A transform that keeps no state of its own (the
// reference point) may itself be held by the lists of many motions; it is
// then never changed: a motion that changes it takes a copy of its own
// first (CGCInstruction::OwnTransform).
#include "lomdrak/path_types.h"
#include "storage/owning_list.h"
#include "storage/parse_arena.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

class CGCInstruction;
class CGCPanel;
class CGCTransform;
struct TransformRelease;
using TransformHandle = std::unique_ptr<CGCTransform, TransformRelease>;

class CGCTransform : public ArenaAllocated {
public:
    enum Kind : short { kScale = 1, kMirror = 2, kRotation = 3, kPolar = 4, kReferencePoint = 5 };

    // Keeps its own copy of the defining instruction (null allowed).
    CGCTransform(const CGCInstruction* defining, short kind);
    // Reads a copy of the defining instruction that other transforms may
    // read as well (null allowed).
    CGCTransform(std::shared_ptr<CGCInstruction> snapshot, short kind);
    // Shares the defining instruction of other (until either writes to it);
    // the copy is held by no list yet.
    CGCTransform(const CGCTransform& other)
        : defining_(other.defining_), kind_(other.kind_), reversesArcs_(other.reversesArcs_) {}
    CGCTransform& operator=(const CGCTransform&) = delete;
    virtual ~CGCTransform();

    // A copy of the same class sharing the defining instruction; every
    // subclass overrides it, so that copied instructions keep their kinds of
    // transform.
    virtual std::unique_ptr<CGCTransform> Clone() const;

    // Applies the transform to point (plane order of target). The base does
    // nothing.
    virtual void Apply(CGCInstruction& target, VECTOR3D& point, const CGCPanel* plane,
                       const CGCInstruction* previous);

    virtual short Kind() const { return kind_; }
    virtual void SetKind(short kind) { kind_ = kind; }
    virtual bool IsKind(short kind) const { return kind_ == kind; }
    virtual bool ReversesArcs() const { return reversesArcs_; }
    bool* ReversesArcsFlag() { return &reversesArcs_; }
    void SetReversesArcs(bool flag) { reversesArcs_ = flag; }

    // Held by more than one list: to be read, not changed.
    bool Shared() const { return holders_ > 1; }

    const CGCInstruction* Defining() const { return defining_.get(); }
    // For changing the defining instruction of this transform alone: one
    // that is shared is copied first.
    CGCInstruction* MutableDefining();

protected:
    // The plane code of a target's plane object (XY without one).
    static short PlaneCode(const CGCPanel* plane);
    // The plane object that computes rotations and polar points (one of
    // the XY plane when the target has none; both work in plane
    // coordinates, whatever the plane).
    static const CGCPanel& PlaneGeometry(const CGCPanel* plane);
    // The defining instruction's programmed X, Y, Z (0 for an absent word or
    // without a defining instruction), in the order of plane.
    VECTOR3D DefiningPointInPlane(short plane) const;

private:
    friend struct TransformRelease;
    friend TransformHandle ShareTransform(CGCTransform& transform);

    std::shared_ptr<CGCInstruction> defining_;
    short kind_;
    bool reversesArcs_ = false;
    // The lists (and other holders) that hold this transform.
    std::uint32_t holders_ = 1;
};

// What a list does with a transform it gives up: the last holder destroys
// it. A transform made alone (std::unique_ptr) has one holder.
struct TransformRelease {
    TransformRelease() = default;
    template <class U>
        requires std::is_convertible_v<U*, CGCTransform*>
    TransformRelease(const std::default_delete<U>&) noexcept {}
    void operator()(CGCTransform* transform) const noexcept {
        if (--transform->holders_ == 0) delete transform;
    }
};

// One more holder of the transform, which is not to be changed from now on.
TransformHandle ShareTransform(CGCTransform& transform);

// Most motions have one transform (the reference point), which the list
// keeps inside itself.
using TransformList = OwningList<CGCTransform, TransformRelease>;

// Copies every transform of a list (the copies share their defining
// instructions for reading).
TransformList CopyTransforms(const TransformList& list);

// Whether an arc of this list runs the other way round: the first scaling
// and the first mirror transform each reverse it when they answer
// ReversesArcs. Their answers are those of their last Apply, so ask after
// the compute pass has applied the list.
bool ArcDirectionReversed(const TransformList& list);
