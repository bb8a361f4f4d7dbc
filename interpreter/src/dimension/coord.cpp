#include "dimension/coord.h"

#include <algorithm>
#include <new>
#include <utility>

namespace {

// The largest index a set holds: its cell numbers are bytes.
constexpr int kMaxIndex = 254;

void CopyWordInto(void* place, const CGCDimWordMM& word)
{
    // Inch words differ from millimetre words only in a flag, so both fit
    // the same cell.
    if (word.IsInch()) {
        new (place) CGCDimWordInch(word);
    } else {
        new (place) CGCDimWordMM(word);
    }
}

}  // namespace

CGCCoord::CGCCoord(int n) : count_(static_cast<std::uint16_t>(n > 0 ? std::min(n, kMaxIndex + 1) : 0)) {}

CGCCoord::CGCCoord(const VECTOR3D& point)
{
    Rebuild(3, 3);
    for (int i = 0; i < 3; ++i) SetWord(i, CGCDimWordMM(point[i], short(1)));
}

CGCCoord::CGCCoord(const CGCCoord& other) { *this = other; }

CGCCoord::CGCCoord(CGCCoord&& other) noexcept
    : storage_(std::exchange(other.storage_, nullptr)),
      count_(std::exchange(other.count_, 0)),
      used_(std::exchange(other.used_, 0)),
      capacity_(std::exchange(other.capacity_, 0))
{
}

CGCCoord& CGCCoord::operator=(CGCCoord&& other) noexcept
{
    if (this == &other) return *this;
    DestroyWords();
    storage_ = std::exchange(other.storage_, nullptr);
    count_ = std::exchange(other.count_, 0);
    used_ = std::exchange(other.used_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
}

CGCCoord::~CGCCoord() { DestroyWords(); }

CGCCoord& CGCCoord::operator=(const CGCCoord& other)
{
    if (this == &other) return *this;
    CGCCoord copy;
    copy.count_ = other.count_;
    int present = 0;
    for (int i = 0; i < other.count_; ++i)
        if (other.Word(i) != nullptr) ++present;
    if (present > 0) {
        copy.Rebuild(other.count_, present);
        for (int i = 0; i < other.count_; ++i)
            if (const CGCDimWordMM* word = other.Word(i)) copy.SetWord(i, *word);
    }
    *this = std::move(copy);
    return *this;
}

CGCDimWordMM* CGCCoord::CellWord(int cell) const
{
    return std::launder(reinterpret_cast<CGCDimWordMM*>(Cells()[cell].bytes));
}

void CGCCoord::DestroyWords()
{
    if (storage_ == nullptr) return;
    for (int i = 0; i < count_; ++i)
        if (Table()[i] != kNoCell) CellWord(Table()[i])->~CGCDimWordMM();
    delete[] storage_;
    storage_ = nullptr;
    used_ = 0;
    capacity_ = 0;
}

void CGCCoord::Rebuild(int count, int capacity)
{
    const int tableCells = TableCellsFor(count);
    Cell* storage = new Cell[static_cast<std::size_t>(tableCells + capacity)];
    auto* table = reinterpret_cast<std::uint8_t*>(storage);
    std::fill(table, table + count, kNoCell);
    int used = 0;
    if (storage_ != nullptr) {
        for (int i = 0; i < count_ && i < count; ++i) {
            if (Table()[i] == kNoCell) continue;
            CopyWordInto(storage[tableCells + used].bytes, *CellWord(Table()[i]));
            table[i] = static_cast<std::uint8_t>(used++);
        }
    }
    DestroyWords();
    storage_ = storage;
    count_ = static_cast<std::uint16_t>(count);
    used_ = static_cast<std::uint16_t>(used);
    capacity_ = static_cast<std::uint16_t>(capacity);
}

void CGCCoord::Reserve(int words)
{
    words = std::min(words, static_cast<int>(kNoCell));
    if (words > capacity_) Rebuild(count_, words);
}

bool CGCCoord::SameWords(const CGCCoord& other) const
{
    if (count_ != other.count_) return false;
    for (int i = 0; i < count_; ++i) {
        const CGCDimWordMM* a = Word(i);
        const CGCDimWordMM* b = other.Word(i);
        if (a == nullptr || b == nullptr) {
            if (a != b) return false;
            continue;
        }
        if (a->IsInch() != b->IsInch() || !a->SameValues(*b)) return false;
    }
    return true;
}

CGCDimWordMM* CGCCoord::Word(int index) const
{
    if (index < 0 || index >= count_ || storage_ == nullptr) return nullptr;
    const std::uint8_t cell = Table()[index];
    return cell == kNoCell ? nullptr : CellWord(cell);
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
    if (word == nullptr) {
        if (CGCDimWordMM* old = Word(index)) {
            old->~CGCDimWordMM();
            Table()[index] = kNoCell;
        } else if (index >= count_ && index <= kMaxIndex) {
            Rebuild(index + 1, capacity_);
        }
        return;
    }
    SetWord(index, *word);
}

void CGCCoord::SetWord(int index, const CGCDimWordMM& word)
{
    if (index < 0 || index > kMaxIndex) return;
    const auto* at = reinterpret_cast<const Cell*>(&word);
    if (storage_ != nullptr && at >= storage_ && at < Cells() + capacity_) {
        // A word of this set: the storage may move under it.
        Cell kept;
        CopyWordInto(kept.bytes, word);
        CGCDimWordMM* copy = std::launder(reinterpret_cast<CGCDimWordMM*>(kept.bytes));
        SetWord(index, *copy);
        copy->~CGCDimWordMM();
        return;
    }
    if (CGCDimWordMM* old = Word(index)) {
        old->~CGCDimWordMM();
        CopyWordInto(old, word);
        return;
    }
    if (index >= count_ || used_ >= capacity_) {
        int present = 0;
        for (int i = 0; i < count_; ++i)
            if (Word(i) != nullptr) ++present;
        const int wanted = std::max(present + 1, std::min(std::max(present * 2, 4), static_cast<int>(kNoCell)));
        Rebuild(std::max<int>(count_, index + 1), std::max<int>(wanted, used_ >= capacity_ ? 0 : capacity_));
    }
    CopyWordInto(Cells()[used_].bytes, word);
    Table()[index] = static_cast<std::uint8_t>(used_++);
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

void CGCCoord::Clear()
{
    DestroyWords();
    count_ = 0;
}

void CGCCoord::DeleteAxes()
{
    for (int i = 0; i < 3 && i < Count(); ++i) SetWord(i, nullptr);
}
