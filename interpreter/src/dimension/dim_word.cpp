/*
 * Holds the word operations that depend on the class. With no virtual functions, inch_ selects
 * which type is destroyed or cloned and whether an assigned value is scaled.
 */
#include "dimension/dim_word.h"

static_assert(sizeof(CGCDimWordInch) == sizeof(CGCDimWordMM));

void* CGCDimWordMM::operator new(std::size_t size) { return ::operator new(size); }

void CGCDimWordMM::operator delete(CGCDimWordMM* word, std::destroying_delete_t)
{
    if (word->inch_) {
        auto* inch = static_cast<CGCDimWordInch*>(word);
        inch->~CGCDimWordInch();
        ::operator delete(inch, sizeof(CGCDimWordInch));
    } else {
        word->~CGCDimWordMM();
        ::operator delete(word, sizeof(CGCDimWordMM));
    }
}

std::unique_ptr<CGCDimWordMM> CGCDimWordMM::Clone() const
{
    if (inch_) return std::make_unique<CGCDimWordInch>(*this);
    return std::make_unique<CGCDimWordMM>(*this);
}

void CGCDimWordMM::Assign(double value, double base, bool absolute)
{
    // Only value is scaled: 2 inches on a base of 10 give 2 * 25.4 + 10 = 60.8.
    programmed_ = InMillimetres(value) + base;
    actual_ = base;
    given_ = true;
    absolute_ = absolute;
}
