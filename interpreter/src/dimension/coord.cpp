/*
 * Keeps a sparse set of dimension words in one arena block: the cells, then a table that gives
 * each index a cell number or marks its word as absent or initial. The getters read through
 * ReadWord, which allocates nothing. The setters write through Word, which first gives an initial
 * word a cell, or replace a word through SetWord. Growth goes through Rebuild, which copies the
 * words to a new block and frees the old one, so pointers to words in cells do not survive it.
 * Without a block, count_ alone tells how many absent words there are.
 */
#include "dimension/coord.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <utility>

namespace {

// The largest index a set holds: its cell numbers are bytes.
constexpr int kMaxIndex = 254;

// Constructs the copy in place, so a word already living there must be destroyed first, as SetWord
// does.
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

// Room for words after cells words: doubling while sets are small. The
// first storage has room for three, the axes a move gives or computes.
int GrownCapacity(int cells, int limit) { return std::max(cells + 1, std::min(std::max(cells * 2, 3), limit)); }

// Compares bits because -0.0 == 0.0 holds: a word at -0.0 must get a cell, or its sign would be
// lost.
bool IsPositiveZero(double value) { return std::bit_cast<std::uint64_t>(value) == 0; }

constinit const CGCDimWordMM kInitialMMWord(0.0, 1);
constinit const CGCDimWordInch kInitialInchWord(0.0);

}  // namespace

std::uint8_t CGCCoord::InitialEntry(const CGCDimWordMM& word)
{
    // Each field has to match one of the two constants, since a table entry can record no
    // difference. An inch word made from a millimetre word keeps unit code 1, not 0, and so needs
    // a cell.
    if (!IsPositiveZero(word.Programmed()) || !IsPositiveZero(word.Actual()) || word.Given() || !word.Absolute() ||
        word.Spare()) {
        return kNoCell;
    }
    if (!word.IsInch() && word.UnitCode() == kInitialMMWord.UnitCode()) return kInitialMM;
    if (word.IsInch() && word.UnitCode() == kInitialInchWord.UnitCode()) return kInitialInch;
    return kNoCell;
}

// Allocates nothing. n is clamped to 0 to 255, so -1 gives an empty set and 300 gives 255 absent
// words.
CGCCoord::CGCCoord(int n) : count_(static_cast<std::uint16_t>(n > 0 ? std::min(n, kMaxIndex + 1) : 0)) {}

CGCCoord::CGCCoord(const VECTOR3D& point)
{
    // Room for three cells at once keeps SetWord from rebuilding; a coordinate of +0.0 still takes
    // no cell.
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
    // The copy is built aside and moved in last, so this set keeps its words if building it
    // throws. Only cells in use are counted, so holes are not carried over, and a word that was
    // written back to its initial state loses its cell in the copy.
    CGCCoord copy;
    copy.count_ = other.count_;
    if (other.storage_ != nullptr) {
        copy.Rebuild(other.count_, other.CellsInUse());
        for (int i = 0; i < other.count_; ++i)
            if (const CGCDimWordMM* word = other.ReadWord(i)) copy.SetWord(i, *word);
    }
    *this = std::move(copy);
    return *this;
}

CGCDimWordMM* CGCCoord::CellWord(int cell) const
{
    return std::launder(reinterpret_cast<CGCDimWordMM*>(Cells()[cell].bytes));
}

std::uint8_t CGCCoord::ReadEntry(const std::uint8_t* table, bool narrow, int index)
{
    if (!narrow) return table[index];
    // Two entries share a byte, the even index in the low half. Halves 13, 14 and 15 become 0xFD,
    // 0xFE and 0xFF: byte 0xF2 reads as cell 2 at index 0 and as kNoCell at index 1.
    const auto half = static_cast<std::uint8_t>(table[index / 2] >> (index % 2 * 4) & 0x0F);
    // The three entries that are no cell numbers sit at the top of both ranges.
    return half >= kNarrowCells ? static_cast<std::uint8_t>(half + 0xF0) : half;
}

void CGCCoord::WriteEntry(std::uint8_t* table, bool narrow, int index, std::uint8_t entry)
{
    if (!narrow) {
        table[index] = entry;
        return;
    }
    const auto half = static_cast<std::uint8_t>(IsCell(entry) ? entry : entry - 0xF0);
    const int shift = index % 2 * 4;
    std::uint8_t& byte = table[index / 2];
    // Clears one half and keeps its neighbour: writing cell 3 at index 1 turns 0xF2 into 0x32.
    byte = static_cast<std::uint8_t>((byte & ~(0x0F << shift)) | half << shift);
}

int CGCCoord::CellsInUse() const
{
    if (storage_ == nullptr) return 0;
    int cells = 0;
    for (int i = 0; i < count_; ++i)
        if (IsCell(Entry(i))) ++cells;
    return cells;
}

void CGCCoord::DestroyWords() const
{
    if (storage_ == nullptr) return;
    for (int i = 0; i < count_; ++i)
        if (const std::uint8_t entry = Entry(i); IsCell(entry)) CellWord(entry)->~CGCDimWordMM();
    // The block size is worked out again from count_ and capacity_, so both must still be the
    // values it was allocated with. count_ is left as it is, and its indices then read as absent.
    ParseArena::Free(storage_, StorageBytes(count_, capacity_));
    storage_ = nullptr;
    used_ = 0;
    capacity_ = 0;
}

void CGCCoord::Rebuild(int count, int capacity) const
{
    // Cells hold trivially copied bytes until a word is placed in one.
    auto* storage = static_cast<Cell*>(ParseArena::Allocate(StorageBytes(count, capacity)));
    auto* table = reinterpret_cast<std::uint8_t*>(storage + capacity);
    // The new width follows the new capacity, while Entry still reads the old table by capacity_:
    // growing from 12 cells to 24 turns half bytes into whole bytes.
    const bool narrow = NarrowFor(capacity);
    // Every entry of either width is kNoCell while all its bits are set.
    std::fill_n(table, TableBytes(count, narrow), kNoCell);
    int used = 0;
    if (storage_ != nullptr) {
        for (int i = 0; i < count_ && i < count; ++i) {
            const std::uint8_t entry = Entry(i);
            if (!IsCell(entry)) {
                WriteEntry(table, narrow, i, entry);
                continue;
            }
            // Cells are numbered anew from 0, which closes the holes. The capacity passed in must
            // cover the cells in use.
            CopyWordInto(storage[used].bytes, *CellWord(entry));
            WriteEntry(table, narrow, i, static_cast<std::uint8_t>(used++));
        }
    }
    // Comes before the members change, because DestroyWords finds the old table and block size
    // through them.
    DestroyWords();
    storage_ = storage;
    count_ = static_cast<std::uint16_t>(count);
    used_ = static_cast<std::uint16_t>(used);
    capacity_ = static_cast<std::uint16_t>(capacity);
}

void CGCCoord::Reserve(int words)
{
    words = std::min(words, kMaxCells);
    // Capacity counts cells, not indices: count_ stays the same, and a smaller request never
    // shrinks the storage.
    if (words > capacity_) Rebuild(count_, words);
}

bool CGCCoord::SameWords(const CGCCoord& other) const
{
    if (count_ != other.count_) return false;
    for (int i = 0; i < count_; ++i) {
        const CGCDimWordMM* a = ReadWord(i);
        const CGCDimWordMM* b = other.ReadWord(i);
        // Two absent words match, one absent word does not. Words are compared by value, so an
        // initial word in a cell equals one kept without.
        if (a == nullptr || b == nullptr) {
            if (a != b) return false;
            continue;
        }
        if (a->IsInch() != b->IsInch() || !a->SameValues(*b)) return false;
    }
    return true;
}

const CGCDimWordMM* CGCCoord::ReadWord(int index) const
{
    if (index < 0 || index >= count_ || storage_ == nullptr) return nullptr;
    switch (const std::uint8_t entry = Entry(index)) {
        case kNoCell: return nullptr;
        case kInitialMM: return &kInitialMMWord;
        case kInitialInch: return &kInitialInchWord;
        default: return CellWord(entry);
    }
}

CGCDimWordMM* CGCCoord::Word(int index) const
{
    if (index < 0 || index >= count_ || storage_ == nullptr) return nullptr;
    const std::uint8_t entry = Entry(index);
    if (entry == kNoCell) return nullptr;
    return IsCell(entry) ? CellWord(entry) : GiveCell(index);
}

CGCDimWordMM* CGCCoord::GiveCell(int index) const
{
    // Refers to a shared constant outside this set's storage, so it stays valid through the
    // Rebuild below.
    const CGCDimWordMM& initial = *ReadWord(index);
    // Growth is based on live cells, not used_. With 3 of 3 live the capacity becomes 6; with 1 of
    // 3 live it stays 3 and the rebuild only closes the holes.
    if (used_ >= capacity_) Rebuild(count_, GrownCapacity(CellsInUse(), kMaxCells));
    if (used_ >= capacity_) return nullptr;  // every cell number taken
    const auto cell = static_cast<std::uint8_t>(used_++);
    CopyWordInto(Cells()[cell].bytes, initial);
    SetEntry(index, cell);
    return CellWord(cell);
}

VECTOR3D CGCCoord::Actual3() const { return {ActualAt(0), ActualAt(1), ActualAt(2)}; }

VECTOR3D CGCCoord::Programmed3() const { return Programmed3OrZero(); }

VECTOR3D CGCCoord::Programmed3OrZero() const { return {ProgrammedAt(0), ProgrammedAt(1), ProgrammedAt(2)}; }

VECTOR3D CGCCoord::Offsets3OrZero() const { return {ProgrammedAt(3), ProgrammedAt(4), ProgrammedAt(5)}; }

double CGCCoord::ProgrammedAt(int index) const
{
    const CGCDimWordMM* word = ReadWord(index);
    return word ? word->Programmed() : 0.0;
}

double CGCCoord::ActualAt(int index) const
{
    const CGCDimWordMM* word = ReadWord(index);
    return word ? word->Actual() : 0.0;
}

void CGCCoord::SetActualAt(int index, double value)
{
    // Writing 0 to an initial word also takes a cell, since Word cannot know what will be written.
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
    // For an inch word, 2 is stored as 50.8, whereas SetActualAt would store 2.
    if (CGCDimWordMM* word = Word(index)) word->SetActualInUnits(value);
}

void CGCCoord::SetProgrammedInUnits(int index, double value)
{
    if (CGCDimWordMM* word = Word(index)) word->SetProgrammedInUnits(value);
}

void CGCCoord::SetWord(int index, std::unique_ptr<CGCDimWordMM> word)
{
    if (word == nullptr) {
        if (index >= 0 && index < count_ && storage_ != nullptr) {
            const std::uint8_t entry = Entry(index);
            if (IsCell(entry)) CellWord(entry)->~CGCDimWordMM();
            // The cell becomes a hole: used_ is not lowered, and the next Rebuild reclaims it.
            SetEntry(index, kNoCell);
        } else if (index >= count_ && index <= kMaxIndex) {
            // Null past the end still lengthens the array, to index + 1 entries, all the new ones
            // absent.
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
        // The copy lies outside the storage, so the call below does not enter this branch again.
        // It also covers storing a word over itself, where the old word is destroyed before the
        // new one is built.
        CopyWordInto(kept.bytes, word);
        CGCDimWordMM* copy = std::launder(reinterpret_cast<CGCDimWordMM*>(kept.bytes));
        SetWord(index, *copy);
        copy->~CGCDimWordMM();
        return;
    }
    const std::uint8_t initial = InitialEntry(word);
    // An index that has a cell keeps it even for an initial word, so no hole arises and the other
    // words stay where they are.
    if (index < count_ && storage_ != nullptr && IsCell(Entry(index))) {
        CGCDimWordMM* old = CellWord(Entry(index));
        old->~CGCDimWordMM();
        CopyWordInto(old, word);
        return;
    }
    const bool needsCell = initial == kNoCell;
    const bool full = used_ >= capacity_;
    // A longer or first table alone keeps the capacity. Storing a given word at index 6 of an
    // empty set makes 7 entries and 3 cells, with the table in 4 bytes.
    if (index >= count_ || storage_ == nullptr || (needsCell && full)) {
        Rebuild(std::max<int>(count_, index + 1),
                needsCell && full ? GrownCapacity(CellsInUse(), kMaxCells) : capacity_);
    }
    if (!needsCell) {
        SetEntry(index, initial);
        return;
    }
    if (used_ >= capacity_) return;  // every cell number taken
    const auto cell = static_cast<std::uint8_t>(used_++);
    CopyWordInto(Cells()[cell].bytes, word);
    SetEntry(index, cell);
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
    const CGCDimWordMM* word = ReadWord(index);
    return word && word->Given();
}

bool CGCCoord::Absolute(int index) const
{
    const CGCDimWordMM* word = ReadWord(index);
    return word && word->Absolute();
}

void CGCCoord::SetAbsolute(int index, bool flag)
{
    if (CGCDimWordMM* word = Word(index)) word->SetAbsolute(flag);
}

void CGCCoord::AddToActual(int index, double v)
{
    // v is in millimetres for inch words too, as nothing is converted here.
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
    // The bound on Count() matters: SetWord with null past the end would lengthen a shorter array.
    for (int i = 0; i < 3 && i < Count(); ++i) SetWord(i, nullptr);
}
