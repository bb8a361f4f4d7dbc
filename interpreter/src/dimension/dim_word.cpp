#include "dimension/dim_word.h"

std::unique_ptr<CGCDimWordMM> CGCDimWordMM::Clone() const { return std::make_unique<CGCDimWordMM>(*this); }

void CGCDimWordMM::Assign(double value, double base, bool absolute)
{
    programmed_ = value + base;
    actual_ = base;
    given_ = true;
    absolute_ = absolute;
}

std::unique_ptr<CGCDimWordMM> CGCDimWordInch::Clone() const { return std::make_unique<CGCDimWordInch>(*this); }

void CGCDimWordInch::Assign(double value, double base, bool absolute)
{
    CGCDimWordMM::Assign(value * kMillimetresPerInch, base, absolute);
}
