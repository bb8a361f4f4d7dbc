#pragma once
// One dimension word of an instruction: its programmed value (program
// coordinates, after absolute or incremental evaluation) and its actual value
// (after the coordinate transforms), both in millimetres.
#include <memory>
#include <new>

inline constexpr double kMillimetresPerInch = 25.4;

// Words are stored by value in compact cells, so the two classes share one
// layout without a table of virtual operations: a flag says which class a
// word is, and deleting through a CGCDimWordMM pointer runs the right
// destructor.
class CGCDimWordMM {
public:
    // Programmed 0, actual 0, unit code 1, not given, absolute.
    CGCDimWordMM() = default;
    // Programmed and actual both value; not given, absolute.
    constexpr CGCDimWordMM(double value, short unitCode) : programmed_(value), actual_(value), unitCode_(unitCode) {}
    CGCDimWordMM(const CGCDimWordMM&) = default;
    CGCDimWordMM& operator=(const CGCDimWordMM&) = default;
    ~CGCDimWordMM() = default;
    // The class's own new pairs with its destroying delete.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, void* place) noexcept { return place; }  // words in cells
    void operator delete(CGCDimWordMM* word, std::destroying_delete_t);

    // A new word of the same class with all fields.
    std::unique_ptr<CGCDimWordMM> Clone() const;
    // A word of the inch class (CGCDimWordInch).
    bool IsInch() const { return inch_; }

    void SetProgrammed(double value) { programmed_ = value; }
    void SetActual(double value) { actual_ = value; }
    double Actual() const { return actual_; }
    double Programmed() const { return programmed_; }
    bool Spare() const { return spare_; }
    void SetSpare(bool flag) { spare_ = flag; }
    short UnitCode() const { return unitCode_; }

    // Values handed over in the word's input unit.
    void SetProgrammedInUnits(double value) { SetProgrammed(InMillimetres(value)); }
    void SetActualInUnits(double value) { SetActual(InMillimetres(value)); }

    // programmed = value + base, actual = base (until the transforms set it),
    // given, absolute = the flag. base is 0 for an absolute value and the
    // current programmed value for an incremental one; value is in the word's
    // input unit, base in millimetres.
    void Assign(double value, double base, bool absolute);

    void MarkGiven() { given_ = true; }
    void ClearGiven() { given_ = false; }
    bool Given() const { return given_; }
    void SetAbsolute(bool flag) { absolute_ = flag; }
    bool Absolute() const { return absolute_; }
    // Every field equal (values compared exactly).
    bool SameValues(const CGCDimWordMM& other) const {
        return programmed_ == other.programmed_ && actual_ == other.actual_ && unitCode_ == other.unitCode_ &&
               given_ == other.given_ && absolute_ == other.absolute_ && spare_ == other.spare_;
    }

protected:
    double InMillimetres(double value) const { return inch_ ? value * kMillimetresPerInch : value; }

    double programmed_ = 0.0;
    double actual_ = 0.0;
    short unitCode_ = 1;
    bool given_ = false;
    bool absolute_ = true;
    bool spare_ = false;
    bool inch_ = false;
};

// A word programmed in inches: values handed over in input units are
// converted to millimetres when they are set.
class CGCDimWordInch : public CGCDimWordMM {
public:
    CGCDimWordInch() { inch_ = true; }
    // The value is stored as given (millimetres), with unit code 0.
    explicit constexpr CGCDimWordInch(double value) : CGCDimWordMM(value, 0) { inch_ = true; }
    explicit CGCDimWordInch(const CGCDimWordMM& other) : CGCDimWordMM(other) { inch_ = true; }
};
