#pragma once
// The dimension words of one instruction, indexed by word number (the
// address value the code rules give the letter: 0 to 2 the axes, 3 to 5 the
// centre offsets, 6 the radius, further numbers for other address words).
// An empty entry is a word the instruction does not carry: it reads as 0 and
// ignores writes.
#include "dimension/dim_word.h"
#include "lomdrak/path_types.h"

#include <memory>
#include <vector>

class CGCCoord {
public:
    using WordArray = std::vector<std::unique_ptr<CGCDimWordMM>>;

    CGCCoord() = default;
    // n absent words.
    explicit CGCCoord(int n);
    // Three millimetre words X, Y, Z, programmed and actual both the point.
    explicit CGCCoord(const VECTOR3D& point);
    // Every present word is copied into a new word of the same class.
    CGCCoord(const CGCCoord& other);
    CGCCoord& operator=(const CGCCoord& other);
    CGCCoord(CGCCoord&&) noexcept = default;
    CGCCoord& operator=(CGCCoord&&) noexcept = default;
    ~CGCCoord() = default;

    WordArray& Words() { return words_; }
    const WordArray& Words() const { return words_; }
    int Count() const { return static_cast<int>(words_.size()); }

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

    // Stores the word (the array grows to hold the index) and releases the
    // one it replaces. A negative index stores nothing.
    void SetWord(int index, std::unique_ptr<CGCDimWordMM> word);
    // The word, or null when it is absent or the index is beyond the array.
    CGCDimWordMM* Word(int index) const;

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
    WordArray words_;
};
