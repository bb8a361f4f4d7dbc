#pragma once
// Reading the value text of a dimension word.
#include <string_view>

// The leading decimal number of text (optional sign, digits, point,
// exponent), read the same way whatever the process locale is. 0 for an empty
// text, for text that does not start with a number, and for values that are
// not finite.
double ToNumber(std::wstring_view text);

// True when the leading number of text is too large for a double (a word of
// hundreds of digits), which ToNumber would read as 0.
bool IsTooLargeNumber(std::wstring_view text);

// The conventional reading: a value without a decimal point counts in least
// input increments (factor 0.001: "10" is 0.010, "10." is 10).
class CGCDecimalPoint {
public:
    explicit CGCDecimalPoint(double factor) : factor_(factor) {}
    virtual ~CGCDecimalPoint() = default;

    virtual double Convert(std::wstring_view text) const;
    double Factor() const { return factor_; }

protected:
    double factor_;
};

// The pocket-calculator reading: every value is taken as written ("10" is 10).
class CGCDecimalPointPocket : public CGCDecimalPoint {
public:
    explicit CGCDecimalPointPocket(double factor) : CGCDecimalPoint(factor) {}

    double Convert(std::wstring_view text) const override;
};
