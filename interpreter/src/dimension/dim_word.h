#pragma once
// One dimension word of an instruction: its programmed value (program
// coordinates, after absolute or incremental evaluation) and its actual value
// (after the coordinate transforms), both in millimetres.
#include <memory>

inline constexpr double kMillimetresPerInch = 25.4;

class CGCDimWordMM {
public:
    // Programmed 0, actual 0, unit code 1, not given, absolute.
    CGCDimWordMM() = default;
    // Programmed and actual both value; not given, absolute.
    CGCDimWordMM(double value, short unitCode) : programmed_(value), actual_(value), unitCode_(unitCode) {}
    CGCDimWordMM(const CGCDimWordMM&) = default;
    CGCDimWordMM& operator=(const CGCDimWordMM&) = default;
    virtual ~CGCDimWordMM() = default;

    // A new word of the same class with all fields.
    virtual std::unique_ptr<CGCDimWordMM> Clone() const;

    void SetProgrammed(double value) { programmed_ = value; }
    void SetActual(double value) { actual_ = value; }
    double Actual() const { return actual_; }
    double Programmed() const { return programmed_; }
    bool Spare() const { return spare_; }
    void SetSpare(bool flag) { spare_ = flag; }
    short UnitCode() const { return unitCode_; }

    // Values handed over in the word's input unit.
    virtual void SetProgrammedInUnits(double value) { SetProgrammed(value); }
    virtual void SetActualInUnits(double value) { SetActual(value); }

    // programmed = value + base, actual = base (until the transforms set it),
    // given, absolute = the flag. base is 0 for an absolute value and the
    // current programmed value for an incremental one; value is in the word's
    // input unit, base in millimetres.
    virtual void Assign(double value, double base, bool absolute);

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
    double programmed_ = 0.0;
    double actual_ = 0.0;
    short unitCode_ = 1;
    bool given_ = false;
    bool absolute_ = true;
    bool spare_ = false;
};

// A word programmed in inches: values handed over in input units are
// converted to millimetres when they are set.
class CGCDimWordInch : public CGCDimWordMM {
public:
    CGCDimWordInch() = default;
    // The value is stored as given (millimetres), with unit code 0.
    explicit CGCDimWordInch(double value) : CGCDimWordMM(value, 0) {}
    explicit CGCDimWordInch(const CGCDimWordMM& other) : CGCDimWordMM(other) {}

    std::unique_ptr<CGCDimWordMM> Clone() const override;
    void SetProgrammedInUnits(double value) override { SetProgrammed(value * kMillimetresPerInch); }
    void SetActualInUnits(double value) override { SetActual(value * kMillimetresPerInch); }
    void Assign(double value, double base, bool absolute) override;
};
