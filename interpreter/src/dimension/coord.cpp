#include "dimension/coord.h"

#include <typeinfo>

CGCCoord::CGCCoord(int n) : words_(n > 0 ? static_cast<std::size_t>(n) : 0) {}

CGCCoord::CGCCoord(const VECTOR3D& point)
{
    for (int i = 0; i < 3; ++i) words_.push_back(std::make_unique<CGCDimWordMM>(point[i], short(1)));
}

CGCCoord::CGCCoord(const CGCCoord& other) { *this = other; }

CGCCoord& CGCCoord::operator=(const CGCCoord& other)
{
    if (this == &other) return *this;
    WordArray copy(other.words_.size());
    for (std::size_t i = 0; i < other.words_.size(); ++i)
        if (other.words_[i]) copy[i] = other.words_[i]->Clone();
    words_ = std::move(copy);
    return *this;
}

bool CGCCoord::SameWords(const CGCCoord& other) const
{
    if (words_.size() != other.words_.size()) return false;
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const CGCDimWordMM* a = words_[i].get();
        const CGCDimWordMM* b = other.words_[i].get();
        if (a == nullptr || b == nullptr) {
            if (a != b) return false;
            continue;
        }
        if (typeid(*a) != typeid(*b) || !a->SameValues(*b)) return false;
    }
    return true;
}

CGCDimWordMM* CGCCoord::Word(int index) const
{
    if (index < 0 || index >= Count()) return nullptr;
    return words_[static_cast<std::size_t>(index)].get();
}

VECTOR3D CGCCoord::Actual3() const { return {ActualAt(0), ActualAt(1), ActualAt(2)}; }

VECTOR3D CGCCoord::Programmed3() const { return Programmed3OrZero(); }

VECTOR3D CGCCoord::Programmed3OrZero() const { return {ProgrammedAt(0), ProgrammedAt(1), ProgrammedAt(2)}; }

VECTOR3D CGCCoord::Offsets3OrZero() const { return {ProgrammedAt(3), ProgrammedAt(4), ProgrammedAt(5)}; }

double CGCCoord::ProgrammedAt(int index) const
{
    const CGCDimWordMM* word = Word(index);
    return word ? word->Programmed() : 0.0;
}

double CGCCoord::ActualAt(int index) const
{
    const CGCDimWordMM* word = Word(index);
    return word ? word->Actual() : 0.0;
}

void CGCCoord::SetActualAt(int index, double value)
{
    if (CGCDimWordMM* word = Word(index)) word->SetActual(value);
}

void CGCCoord::SetProgrammedAt(int index, double value)
{
    if (CGCDimWordMM* word = Word(index)) word->SetProgrammed(value);
}

void CGCCoord::SetActual3(const VECTOR3D& v)
{
    for (int i = 0; i < 3; ++i) SetActualAt(i, v[i]);
}

void CGCCoord::SetProgrammed3(const VECTOR3D& v)
{
    for (int i = 0; i < 3; ++i) SetProgrammedAt(i, v[i]);
}

void CGCCoord::SetActualInUnits(int index, double value)
{
    if (CGCDimWordMM* word = Word(index)) word->SetActualInUnits(value);
}

void CGCCoord::SetProgrammedInUnits(int index, double value)
{
    if (CGCDimWordMM* word = Word(index)) word->SetProgrammedInUnits(value);
}

void CGCCoord::SetWord(int index, std::unique_ptr<CGCDimWordMM> word)
{
    if (index < 0) return;
    if (index >= Count()) words_.resize(static_cast<std::size_t>(index) + 1);
    words_[static_cast<std::size_t>(index)] = std::move(word);
}

void CGCCoord::Assign(int index, double value, double base, bool absolute)
{
    if (CGCDimWordMM* word = Word(index)) word->Assign(value, base, absolute);
}

bool CGCCoord::NoAxisGiven() const { return !Given(0) && !Given(1) && !Given(2); }

void CGCCoord::MarkGiven(int index)
{
    if (CGCDimWordMM* word = Word(index)) word->MarkGiven();
}

bool CGCCoord::Given(int index) const
{
    const CGCDimWordMM* word = Word(index);
    return word && word->Given();
}

bool CGCCoord::Absolute(int index) const
{
    const CGCDimWordMM* word = Word(index);
    return word && word->Absolute();
}

void CGCCoord::SetAbsolute(int index, bool flag)
{
    if (CGCDimWordMM* word = Word(index)) word->SetAbsolute(flag);
}

void CGCCoord::AddToActual(int index, double v)
{
    if (CGCDimWordMM* word = Word(index)) word->SetActual(word->Actual() + v);
}

void CGCCoord::AddToProgrammed(int index, double v)
{
    if (CGCDimWordMM* word = Word(index)) word->SetProgrammed(word->Programmed() + v);
}

void CGCCoord::Clear() { words_.clear(); }

void CGCCoord::DeleteAxes()
{
    for (int i = 0; i < 3 && i < Count(); ++i) words_[static_cast<std::size_t>(i)].reset();
}
