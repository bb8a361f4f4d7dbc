#pragma once
// The common record of every instruction a block makes: its dimension words
// by slot, the transforms in force when it was made, the links to its block
// and the previous instruction, its plane and kind, and the
// standard motion report of the replay.
#include "dimension/coord.h"
#include "dimension/panel.h"
#include "instructions/transform.h"
#include "lomdrak/path_types.h"
#include "storage/parse_arena.h"

#include <memory>
#include <string_view>

class CGCBlock;
class CGCProgram;

// Word slots the instructions give a meaning to.
inline constexpr int kSlotAxis0 = 0;
inline constexpr int kSlotAxis1 = 1;
inline constexpr int kSlotAxis2 = 2;
inline constexpr int kSlotCentre0 = 3;
inline constexpr int kSlotCentre2 = 5;
inline constexpr int kSlotRadius = 6;
inline constexpr int kSlotP = 7;
inline constexpr int kSlotQ = 8;
inline constexpr int kSlotL = 14;
inline constexpr int kSlotChamfer = 17;

// Side of cutter radius compensation: 0 left, 1 right, anything else off.
inline constexpr short kCompensationLeft = 0;
inline constexpr short kCompensationRight = 1;
inline constexpr short kCompensationOff = 2;

class CGCInstruction : public ArenaAllocated {
public:
    // No words, kind 0.
    CGCInstruction();
    // The words of a coordinate set; no owner, no previous instruction
    // (sub-moves).
    CGCInstruction(const CGCCoord& words, short kind);
    // Words, compensation, owner, previous instruction, kind and side; a new
    // plane of the same code; copies of the transforms; no zero-change mark.
    CGCInstruction(const CGCInstruction& other);
    CGCInstruction& operator=(const CGCInstruction&) = delete;
    // The constructor of every subclass: slotCount empty slots; the
    // instruction takes over the transforms.
    CGCInstruction(TransformList transforms, CGCInstruction* previous, CGCBlock* owner, short kind,
                   int slotCount);
    virtual ~CGCInstruction();

    // --- virtual operations ---
    // Stores the word at the slot (releasing the one there) with its given
    // flag.
    virtual void AttachWord(int slot, std::unique_ptr<CGCDimWordMM> word, bool given);
    // The same with a copy of the word (of the same class), without a word
    // object of its own on the heap.
    void AttachWordCopy(int slot, const CGCDimWordMM& word, bool given);
    virtual int GetSubMoveCount() const { return 0; }
    virtual CGCInstruction* GetSubMove(int) const { return nullptr; }
    virtual void SetZeroChangeMark(bool mark) { zeroChange_ = mark; }
    virtual bool GetZeroChangeMark() const { return zeroChange_; }
    virtual void PrepareReplay() {}
    virtual void AddSimplePath(ToolPathElementArray&) {}
    virtual VECTOR3D GetCompensatedEnd() const { return {}; }
    // The path pass: appends this instruction's elements to its block's
    // entry. The base adds nothing.
    virtual void AddToToolPath(ToolPathElementArray&) {}
    // Appends the end point (machine order) and sets the element's count.
    virtual void AppendToElement(ToolPathElement& element);
    // The replay pass: the standard report with the own kind.
    virtual bool Replay();
    // Absolute: value as given; incremental: added to the slot's programmed
    // value. A slot without a word is left alone.
    virtual void SetWordValue(int slot, double value, bool absolute);
    // The compute pass: the transforms turn the programmed end point into
    // the actual one.
    virtual void Compute();
    virtual short GetModalValue() const { return 0; }
    virtual bool IsModalActive() const { return true; }
    virtual void SetModalValue(short) {}
    // The block after the owner block (null without owner).
    CGCBlock* GetNextBlock() const;
    // A word of the block: the slot is mapped through the plane, the text
    // read by the rules of the slot.
    virtual void SetWordFromText(int slot, std::wstring_view text, bool absolute);
    virtual void SetWordFromNumber(int slot, double value, bool absolute);
    // The standard motion report.
    virtual bool Execute(short kind, int lineIndex, const double* feed);

    // --- points (plane order unless said otherwise) ---
    // The start points are the previous instruction's end points taken over
    // into this instruction's plane, which may differ from the previous one's.
    VECTOR3D StartPoint() const;            // previous end point, or (-100, 0, 0)
    VECTOR3D ProgrammedStartPoint() const;  // previous programmed end point, or (-100, 0, 0)
    VECTOR3D EndPoint() const;              // actual values of slots 0, 1, 2
    VECTOR3D ProgrammedEndPoint() const;    // programmed values of slots 0, 1, 2
    VECTOR3D StartPointXYZ() const;         // machine order
    VECTOR3D EndPointXYZ() const;           // machine order
    // The end point in the order of the given plane.
    VECTOR3D EndPointInPlane(short plane) const;
    VECTOR3D ProgrammedEndPointInPlane(short plane) const;

    // --- words ---
    CGCCoord& Words() { return words_; }
    const CGCCoord& Words() const { return words_; }
    CGCDimWordMM* Word(int slot) const { return words_.Word(slot); }
    const CGCDimWordMM* ReadWord(int slot) const { return words_.ReadWord(slot); }
    double ProgrammedAt(int slot) const { return words_.ProgrammedAt(slot); }
    double ActualAt(int slot) const { return words_.ActualAt(slot); }
    void SetProgrammedAt(int slot, double value) { words_.SetProgrammedAt(slot, value); }
    void SetActualAt(int slot, double value) { words_.SetActualAt(slot, value); }
    bool Given(int slot) const { return words_.Given(slot); }
    void AssignWord(int slot, double value, double base, bool absolute);
    // The programmed values of slots 0, 1, 2 become 0.
    void ClearProgrammedAxes();
    // A copy of the words with the axis and centre-offset slots in the order
    // of the given plane, so that each word keeps its machine axis.
    CGCCoord WordsInPlane(short plane) const;

    // --- transforms ---
    int TransformCount() const { return static_cast<int>(transforms_.size()); }
    CGCTransform* Transform(int index) const;
    CGCTransform* FindTransform(short kind) const;
    // One of this instruction's transforms, for changing it: one that other
    // instructions share is first replaced by a copy of its own. Null when
    // the transform is not one of this instruction's.
    CGCTransform* OwnTransform(const CGCTransform* transform);
    bool HasPolarTransform() const { return FindTransform(CGCTransform::kPolar) != nullptr; }
    const TransformList& Transforms() const { return transforms_; }

    // --- plane ---
    void SetPlane(short code);
    // Moves to another plane keeping the words it already holds on their
    // machine axes (SetPlane only changes how the slots are read).
    void ChangePlane(short code);
    short Plane() const;
    CGCPanelG17& PlaneObject();
    // The plane object for computing in the instruction's plane; null while
    // no plane was set.
    const CGCPanel* PlaneIfAny() const;

    // --- reports ---
    // A report whose values 1 to 6 are the six given values and 7 to 12 zero.
    bool ExecuteWith(short kind, double v1, double v2, double v3, double v4, double v5, double v6, int lineIndex,
                     const double* feed);
    // The replay of a path element: a report with the programmed end point
    // for every second point after the first (an arc's 5-degree points give
    // 10-degree chords), and for the last point when that leaves it out;
    // with skipRepeatedEnd not when it is the point just before it.
    void ReportElementPoints(const ToolPathElement& element, bool skipRepeatedEnd);
    // The owner's N number, line index and feed (0 without owner).
    int OwnerSequenceNumber() const;
    int OwnerLineIndex() const;
    const double* OwnerFeed() const;

    // --- compensation ---
    bool IsCompensated() const { return side_ == kCompensationLeft || side_ == kCompensationRight; }
    // The amount for the left side, its negation for any other side.
    double SignedRadius() const { return side_ == kCompensationLeft ? compensationAmount_ : -compensationAmount_; }
    void SetCompensation(short side, double amount) {
        side_ = side;
        compensationAmount_ = amount;
    }
    short CompensationSide() const { return side_; }
    double CompensationAmount() const { return compensationAmount_; }

    // --- links ---
    short Kind() const { return kind_; }
    CGCBlock* Owner() const { return owner_; }
    CGCInstruction* Previous() const { return previous_; }
    // The owner block's program; null without owner.
    CGCProgram* Program() const;

protected:
    void SetKindValue(short kind) { kind_ = kind; }
    // The slot a block word's letter slot goes to in the instruction's plane.
    int SlotInPlane(int slot) const;
    // The decimal-point reading of the owner's program (pocket-calculator
    // reading without one).
    double ReadDimension(std::wstring_view text) const;

    CGCCoord words_;
    double compensationAmount_ = 0.0;
    TransformList transforms_;
    CGCBlock* owner_ = nullptr;
    CGCInstruction* previous_ = nullptr;
    // Made when it is first asked for: most instructions only compute with
    // a plane and never hold an element in it.
    std::unique_ptr<CGCPanelG17> plane_;
    short planeCode_ = 0;
    short kind_ = 0;
    short side_ = kCompensationOff;
    bool planeSet_ = false;
    bool zeroChange_ = false;
};

// Rapid and linear moves (kinds 1 and 2).
inline bool IsStraightMoveKind(short kind) {
    return kind == 1 || kind == 2;
}
// Moves and arcs (kinds 1 to 4).
inline bool IsMotionKind(short kind) {
    return kind >= 1 && kind <= 4;
}

// The slot a block word goes to in a plane: ZX exchanges slots 1 and 2 and 4
// and 5, YZ slots 0 and 2 and 3 and 5.
int MapSlotToPlane(int slot, short plane);
// The slot that holds, in plane `to`, the machine axis that slot `slot` holds
// in plane `from` (the exchanges are their own inverses).
int MapSlotBetweenPlanes(int slot, short from, short to);
