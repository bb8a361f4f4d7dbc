#pragma once
// The dimension words of one instruction, indexed by word number (the
// address value the code rules give the letter: 0 to 2 the axes, 3 to 5 the
// centre offsets, 6 the radius, further numbers for other address words).
// An empty entry is a word the instruction does not carry: it reads as 0 and
// ignores writes. A present word still at its initial state (0, not given,
// absolute) takes no storage until something writes to it, so the many
// words an instruction carries only in case a block gives them cost
// nothing.
#include "dimension/dim_word.h"
#include "lomdrak/path_types.h"
#include "storage/parse_arena.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CGCCoord {
public:
    CGCCoord() = default;
    // n absent words.
    explicit CGCCoord(int n);
    // Three millimetre words X, Y, Z, programmed and actual both the point.
    explicit CGCCoord(const VECTOR3D& point);
    // Every present word is copied into a new word of the same class.
    CGCCoord(const CGCCoord& other);
    CGCCoord& operator=(const CGCCoord& other);
    CGCCoord(CGCCoord&& other) noexcept;
    CGCCoord& operator=(CGCCoord&& other) noexcept;
    ~CGCCoord();

    int Count() const { return count_; }

    VECTOR3D Actual3() const;
    VECTOR3D Programmed3() const;
    VECTOR3D Programmed3OrZero() const;
    VECTOR3D Offsets3OrZero() const;  // programmed values of words 3, 4, 5

    double ProgrammedAt(int index) const;
    double ActualAt(int index) const;
    void SetActualAt(int index, double value);
    void SetProgrammedAt(int index, double value);
    void SetActual3(const VECTOR3D& v);
    void SetProgrammed3(const VECTOR3D& v);
    void SetActualInUnits(int index, double value);
    void SetProgrammedInUnits(int index, double value);

    // Stores a copy of the word (the array grows to hold the index) in place
    // of the one there; null leaves the entry absent. A negative index
    // stores nothing. Storing a word may move the other words of this set.
    void SetWord(int index, std::unique_ptr<CGCDimWordMM> word);
    void SetWord(int index, const CGCDimWordMM& word);
    // Room for this many words in all, so that storing them one by one
    // does not grow the storage each time.
    void Reserve(int words);
    // The word, or null when it is absent or the index is beyond the array.
    // The word is handed out for writing: one kept without storage gets its
    // own now, which may move the other words of this set.
    CGCDimWordMM* Word(int index) const;
    // The same word for reading only, without giving it storage.
    const CGCDimWordMM* ReadWord(int index) const;

    void Assign(int index, double value, double base, bool absolute);
    // None of words 0, 1, 2 is given.
    bool NoAxisGiven() const;
    void MarkGiven(int index);
    bool Given(int index) const;
    bool Absolute(int index) const;
    void SetAbsolute(int index, bool flag);
    void AddToActual(int index, double v);
    void AddToProgrammed(int index, double v);

    // The same slots, each absent in both or holding words of one class
    // with equal values and flags.
    bool SameWords(const CGCCoord& other) const;

    // Releases every word and empties the array.
    void Clear();
    // Releases words 0, 1 and 2 and leaves their entries absent.
    void DeleteAxes();

private:
    // Words are kept by value, one cell each, before a table that gives
    // each index its cell: one allocation for the whole set instead of one
    // per word.
    struct alignas(CGCDimWordMM) Cell {
        unsigned char bytes[sizeof(CGCDimWordMM)];
    };
    // Table entries that are not cell numbers: no word, and a word at its
    // initial state, of either class, kept without a cell.
    static constexpr std::uint8_t kNoCell = 0xFF;
    static constexpr std::uint8_t kInitialMM = 0xFE;
    static constexpr std::uint8_t kInitialInch = 0xFD;
    static constexpr int kMaxCells = 0xFD;
    static bool IsCell(std::uint8_t entry) { return entry < kMaxCells; }
    // The table entry that keeps the word without a cell, or kNoCell when
    // the word needs one.
    static std::uint8_t InitialEntry(const CGCDimWordMM& word);

    // A set with few cells keeps its table in half bytes: the cell
    // numbers below kNarrowCells, the three other entries above them.
    static constexpr int kNarrowCells = 13;
    static bool NarrowFor(int capacity) { return capacity <= kNarrowCells; }
    static std::size_t TableBytes(int count, bool narrow) {
        return static_cast<std::size_t>(narrow ? (count + 1) / 2 : count);
    }
    static std::size_t StorageBytes(int count, int capacity) {
        return static_cast<std::size_t>(capacity) * sizeof(Cell) + TableBytes(count, NarrowFor(capacity));
    }
    static std::uint8_t ReadEntry(const std::uint8_t* table, bool narrow, int index);
    static void WriteEntry(std::uint8_t* table, bool narrow, int index, std::uint8_t entry);
    // The table follows the cells.
    std::uint8_t* Table() const { return reinterpret_cast<std::uint8_t*>(storage_ + capacity_); }
    std::uint8_t Entry(int index) const { return ReadEntry(Table(), NarrowFor(capacity_), index); }
    void SetEntry(int index, std::uint8_t entry) const { WriteEntry(Table(), NarrowFor(capacity_), index, entry); }
    Cell* Cells() const { return storage_; }
    CGCDimWordMM* CellWord(int cell) const;
    int CellsInUse() const;
    // New storage for count indices and room for capacity words; the
    // words with cells move into it, in index order.
    void Rebuild(int count, int capacity) const;
    // A cell for the word at the index, kept so far without one.
    CGCDimWordMM* GiveCell(int index) const;
    void DestroyWords() const;

    // Mutable: a word handed out for writing gets its cell from a const
    // set, which does not change any value the set reads.
    mutable Cell* storage_ = nullptr;
    mutable std::uint16_t count_ = 0;
    mutable std::uint16_t used_ = 0;      // cells taken, holes of removed words included
    mutable std::uint16_t capacity_ = 0;  // cells for words
};
