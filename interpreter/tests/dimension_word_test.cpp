// Reading dimension values, dimension words and coordinate sets.
#include "dimension/coord.h"
#include "dimension/decimal_point.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <vector>

namespace {

TEST(DecimalPointTest, PocketCalculatorReading)
{
    // This reading ignores the increment: 10 means 10 with or without a decimal point.
    const CGCDecimalPointPocket pocket(0.001);
    struct Case {
        const wchar_t* text;
        double value;
    };
    // The longest number at the start counts and the rest is ignored, so 3X gives 3, and an
    // exponent is understood. Text without a number gives 0, as do the words for infinity and
    // not-a-number and a value too large for a double.
    const Case cases[] = {
        {L"10", 10},  {L"10.", 10}, {L"-5", -5},   {L".5", 0.5},   {L"", 0},      {L"ABC", 0},
        {L"+2.5", 2.5}, {L"-.25", -0.25}, {L"3X", 3}, {L"1e3", 1000}, {L"NAN", 0}, {L"inf", 0},
        {L"1e999", 0},  {L"+-1", 0},      {L"-", 0},  {L".", 0},      {L" 7", 7},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(pocket.Convert(c.text), c.value) << "'" << c.text << "'";
}

// Without a decimal point the number counts increments, so 10 times 0.001 is 0.01. A point
// anywhere, even at the end as in "10.", makes it a plain value.
TEST(DecimalPointTest, ConventionalReadingCountsIncrements)
{
    const CGCDecimalPoint conventional(0.001);
    EXPECT_DOUBLE_EQ(conventional.Convert(L"10"), 0.01);
    EXPECT_DOUBLE_EQ(conventional.Convert(L"-5"), -0.005);
    EXPECT_DOUBLE_EQ(conventional.Convert(L"10."), 10);
    EXPECT_DOUBLE_EQ(conventional.Convert(L"1.5"), 1.5);
    EXPECT_DOUBLE_EQ(conventional.Convert(L""), 0);
    EXPECT_EQ(conventional.Factor(), 0.001);
}

TEST(DecimalPointTest, ReadingDoesNotDependOnTheLocale)
{
    // A desktop locale with a decimal comma must not change program values.
    // scripts/install-deps generates the locale, so its absence is a failure:
    // a skip here would leave the check unrun on every machine.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string it returned.
    const std::string saved = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr)
        << "locale de_DE.UTF-8 is not installed; scripts/install-deps generates it";
    // Also copied before the locale changes back, since localeconv hands out storage that is
    // reused.
    const std::string decimalPoint = std::localeconv()->decimal_point;
    const double value = ToNumber(L"12.75");
    // Restored before the checks below, because a failing ASSERT leaves the function and would
    // keep the decimal comma for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_EQ(decimalPoint, ",") << "the locale switched to does not write numbers with a decimal comma";
    EXPECT_DOUBLE_EQ(value, 12.75);
}

TEST(DimWordTest, DefaultsAndConstructors)
{
    const CGCDimWordMM word;
    EXPECT_EQ(word.Programmed(), 0);
    EXPECT_EQ(word.Actual(), 0);
    EXPECT_EQ(word.UnitCode(), 1);
    EXPECT_FALSE(word.Given());
    EXPECT_TRUE(word.Absolute());
    EXPECT_FALSE(word.Spare());

    // One value fills both the programmed and the actual position.
    const CGCDimWordMM fromValue(12.5, 3);
    EXPECT_EQ(fromValue.Programmed(), 12.5);
    EXPECT_EQ(fromValue.Actual(), 12.5);
    EXPECT_EQ(fromValue.UnitCode(), 3);

    // The unit code is 1 by default for a millimetre word and 0 for an inch word. The value given
    // to a constructor is stored unconverted, so 2.0 stays 2.0.
    const CGCDimWordInch inch(2.0);
    EXPECT_EQ(inch.Programmed(), 2.0);
    EXPECT_EQ(inch.UnitCode(), 0);
}

TEST(DimWordTest, AssignEvaluatesAbsoluteAndIncrementalValues)
{
    CGCDimWordMM mm;
    // Assign takes the word's value, the actual position and whether the value is absolute. An
    // incremental 5 from 20 gives 25, and the 20 is kept as the actual position.
    mm.Assign(5, 20, false);
    EXPECT_EQ(mm.Programmed(), 25);
    EXPECT_EQ(mm.Actual(), 20);
    EXPECT_TRUE(mm.Given());
    EXPECT_FALSE(mm.Absolute());

    CGCDimWordInch inch;
    inch.Assign(1, 0, true);
    EXPECT_DOUBLE_EQ(inch.Programmed(), 25.4);
    EXPECT_TRUE(inch.Absolute());
    // Only the programmed value is in inches. The actual position is in millimetres already, so
    // the sum is 25.4 + 25.4 = 50.8; converting both would be wrong.
    inch.Assign(1, 25.4, false);
    EXPECT_DOUBLE_EQ(inch.Programmed(), 50.8);
    EXPECT_FALSE(inch.Absolute());

    inch.SetProgrammedInUnits(2);
    inch.SetActualInUnits(-1);
    EXPECT_DOUBLE_EQ(inch.Programmed(), 50.8);
    EXPECT_DOUBLE_EQ(inch.Actual(), -25.4);
    // For a millimetre word the input unit is the stored unit, so the same call changes nothing
    // about the number.
    mm.SetProgrammedInUnits(2);
    EXPECT_EQ(mm.Programmed(), 2);

    // Assigning through the base class still converts.
    CGCDimWordMM& asBase = inch;
    // Callers hold words by the base class, so the conversion has to be chosen by the object: 2
    // inches give 50.8 here too.
    asBase.Assign(2, 0, true);
    EXPECT_DOUBLE_EQ(asBase.Programmed(), 50.8);
}

// A set is a row of numbered places, and a place may hold no word. Reading such a place gives zero
// and writing to it does nothing, so callers need not test for the word first. Indexes outside the
// set, such as 40 and -1, behave the same way.
TEST(CoordTest, AbsentWordsReadZeroAndIgnoreWrites)
{
    CGCCoord coord(7);
    EXPECT_EQ(coord.Count(), 7);
    coord.SetWord(0, std::make_unique<CGCDimWordMM>(4.0, short(1)));
    coord.SetActualAt(1, 9);
    coord.SetProgrammedAt(1, 9);
    coord.AddToActual(1, 9);
    coord.Assign(1, 9, 0, true);
    // None of the five writes above may create a word in place 1.
    coord.MarkGiven(1);
    EXPECT_EQ(coord.Word(1), nullptr);
    EXPECT_EQ(coord.ProgrammedAt(1), 0);
    EXPECT_EQ(coord.ActualAt(40), 0);
    EXPECT_EQ(coord.Word(40), nullptr);
    EXPECT_EQ(coord.Word(-1), nullptr);
    EXPECT_FALSE(coord.Given(1));
    // An absent word is not absolute, although a new word is. Code that reads false here cannot
    // conclude that the value is incremental.
    EXPECT_FALSE(coord.Absolute(1));

    // Axis reads with missing axes give 0 instead of failing.
    const VECTOR3D axes = coord.Programmed3();
    EXPECT_EQ(axes.x, 4);
    EXPECT_EQ(axes.y, 0);
    EXPECT_EQ(axes.z, 0);
    // Place 0 holds a word but no block has given it. The test is about the given marks, not about
    // which words exist.
    EXPECT_TRUE(coord.NoAxisGiven());
    coord.MarkGiven(0);
    EXPECT_FALSE(coord.NoAxisGiven());
}

TEST(CoordTest, PointSetsAndBulkAccess)
{
    // A point fills three places with millimetre words, and each coordinate becomes both the
    // programmed and the actual value.
    CGCCoord coord(VECTOR3D(1, 2, 3));
    ASSERT_EQ(coord.Count(), 3);
    EXPECT_EQ(coord.Word(2)->UnitCode(), 1);
    EXPECT_EQ(coord.Actual3().y, 2);
    coord.SetActual3(VECTOR3D(7, 8, 9));
    coord.SetProgrammed3(VECTOR3D(4, 5, 6));
    coord.AddToProgrammed(0, 1);
    coord.AddToActual(2, 1);
    EXPECT_EQ(coord.Programmed3OrZero().x, 5);
    EXPECT_EQ(coord.Actual3().z, 10);
    // Writing past the end lengthens the set to five places and leaves place 3 without a word.
    coord.SetWord(4, std::make_unique<CGCDimWordInch>());
    coord.SetProgrammedInUnits(4, 1);
    coord.SetActualInUnits(4, 2);
    EXPECT_EQ(coord.Count(), 5);
    // The y offset comes from place 4. Place 3 is absent and place 5 lies beyond the set, so this
    // read has to cope with both.
    EXPECT_DOUBLE_EQ(coord.Offsets3OrZero().y, 25.4);
    EXPECT_DOUBLE_EQ(coord.ActualAt(4), 50.8);
    coord.SetAbsolute(4, false);
    EXPECT_FALSE(coord.Absolute(4));

    // Takes the words out of the axis places but keeps the places, so that higher words keep their
    // index. Clear, in contrast, drops the places too.
    coord.DeleteAxes();
    EXPECT_EQ(coord.Count(), 5);
    EXPECT_EQ(coord.Word(0), nullptr);
    EXPECT_NE(coord.Word(4), nullptr);
    coord.Clear();
    EXPECT_EQ(coord.Count(), 0);
}

TEST(CoordTest, CopyKeepsWordClassesAndGaps)
{
    CGCCoord source(6);
    auto inch = std::make_unique<CGCDimWordInch>();
    inch->Assign(1, 0, false);
    inch->SetSpare(true);
    source.SetWord(0, std::move(inch));
    source.SetWord(5, std::make_unique<CGCDimWordMM>(3.0, short(1)));

    CGCCoord copy(source);
    ASSERT_EQ(copy.Count(), 6);
    ASSERT_NE(copy.Word(0), nullptr);
    EXPECT_TRUE(copy.Word(0)->IsInch());
    EXPECT_EQ(copy.Word(3), nullptr);
    EXPECT_DOUBLE_EQ(copy.ProgrammedAt(0), 25.4);
    EXPECT_TRUE(copy.Given(0));
    EXPECT_FALSE(copy.Absolute(0));
    EXPECT_TRUE(copy.Word(0)->Spare());
    EXPECT_NE(copy.Word(0), source.Word(0));  // words are not shared

    CGCCoord assigned(VECTOR3D(9, 9, 9));
    // Assignment replaces the whole set. Place 1 held a 9 and must end up absent, as it is in the
    // source.
    assigned = source;
    EXPECT_EQ(assigned.Count(), 6);
    EXPECT_EQ(assigned.Word(1), nullptr);
    // The copy is converted again when given input units.
    assigned.Word(0)->SetProgrammedInUnits(2);
    // The copied word is still an inch word, so 2 becomes 50.8. The source stays at 25.4 because
    // each set has its own words.
    EXPECT_DOUBLE_EQ(assigned.ProgrammedAt(0), 50.8);
    EXPECT_DOUBLE_EQ(source.ProgrammedAt(0), 25.4);
}

TEST(CoordTest, WordsAtTheirInitialStateArePresentAndWritable)
{
    // Words an instruction carries only in case a block gives them: each
    // class, a negative zero (not the initial state), and words written
    // through Word() one after the other, so that their storage grows.
    CGCCoord coord(8);
    coord.SetWord(0, CGCDimWordMM(0.0, 1));
    coord.SetWord(1, CGCDimWordInch(0.0));
    coord.SetWord(2, CGCDimWordMM(-0.0, 1));
    for (int i = 3; i < 8; ++i) coord.SetWord(i, CGCDimWordMM(0.0, 1));

    ASSERT_NE(coord.ReadWord(1), nullptr);
    EXPECT_TRUE(coord.ReadWord(1)->IsInch());
    EXPECT_EQ(coord.ReadWord(1)->UnitCode(), 0);
    EXPECT_FALSE(coord.ReadWord(0)->IsInch());
    // Negative zero compares equal to zero, so only the sign bit shows that this word was not
    // taken for one in the initial state.
    EXPECT_TRUE(std::signbit(coord.ProgrammedAt(2)));
    for (int i = 0; i < 8; ++i) {
        EXPECT_FALSE(coord.Given(i)) << i;
        EXPECT_TRUE(coord.Absolute(i)) << i;
    }

    const CGCCoord untouched(coord);
    EXPECT_TRUE(untouched.SameWords(coord));
    coord.SetProgrammedInUnits(1, 1.0);
    EXPECT_DOUBLE_EQ(coord.ProgrammedAt(1), 25.4);  // still an inch word
    for (int i = 3; i < 8; ++i) {
        // The word is fetched anew for each write and no pointer is kept from one round to the
        // next, since the storage may move when it grows.
        coord.Word(i)->SetProgrammed(i);
        coord.MarkGiven(i);
    }
    for (int i = 3; i < 8; ++i) {
        EXPECT_EQ(coord.ProgrammedAt(i), i) << i;
        EXPECT_TRUE(coord.Given(i)) << i;
        EXPECT_FALSE(untouched.Given(i)) << i;  // the copy keeps its own words
    }
    EXPECT_EQ(coord.ProgrammedAt(0), 0);
    EXPECT_FALSE(untouched.SameWords(coord));

    // A word written back to its initial state is the same word as before.
    CGCCoord again(untouched);
    // Place 5 was never written in this copy, so asking for a writable word and storing the
    // initial value must not make the sets differ. SameWords compares what the words say and not
    // how they are held.
    again.Word(5)->SetProgrammed(0.0);
    EXPECT_TRUE(again.SameWords(untouched));

    coord.DeleteAxes();
    EXPECT_EQ(coord.ReadWord(0), nullptr);
    EXPECT_EQ(coord.ReadWord(1), nullptr);
    EXPECT_EQ(coord.Word(2), nullptr);
    EXPECT_EQ(coord.ProgrammedAt(7), 7);
}

TEST(CoordTest, EveryEntryKindSurvivesTheTableGrowingPastSmallSets)
{
    // A long set holding, in turn, absent words, millimetre and inch words
    // at their initial state, and words with values; the initial ones are
    // then written one by one, so that the set goes from few cells to many.
    constexpr int kCount = 41;
    const auto kindOf = [](int i) { return i % 4; };  // 0 absent, 1 mm, 2 inch, 3 valued
    CGCCoord coord(kCount);
    for (int i = 0; i < kCount; ++i) {
        if (kindOf(i) == 1) coord.SetWord(i, CGCDimWordMM(0.0, 1));
        if (kindOf(i) == 2) coord.SetWord(i, CGCDimWordInch(0.0));
        if (kindOf(i) == 3) coord.SetWord(i, CGCDimWordMM(i, 1));
    }
    std::vector<bool> written(kCount, false);
    // Checks the whole set and not just the last word written, so that a write which shifts or
    // overwrites a neighbour shows up at once with its index.
    const auto expectWords = [&](const CGCCoord& set) {
        for (int i = 0; i < kCount; ++i) {
            const CGCDimWordMM* word = set.ReadWord(i);
            if (kindOf(i) == 0) {
                EXPECT_EQ(word, nullptr) << i;
                continue;
            }
            // An ASSERT inside a lambda leaves the lambda only; the test itself goes on with the
            // next write.
            ASSERT_NE(word, nullptr) << i;
            EXPECT_EQ(word->IsInch(), kindOf(i) == 2) << i;
            const bool valued = kindOf(i) == 3 || written[static_cast<std::size_t>(i)];
            EXPECT_EQ(word->Programmed(), valued ? i : 0.0) << i;
        }
    };
    expectWords(coord);
    for (int i = 0; i < kCount; ++i) {
        if (kindOf(i) != 1 && kindOf(i) != 2) continue;
        // SetProgrammed stores millimetres as they are, also in an inch word, so the value read
        // back is i and not i times 25.4.
        coord.Word(i)->SetProgrammed(i);
        written[static_cast<std::size_t>(i)] = true;
        expectWords(coord);
    }
    const CGCCoord copy(coord);
    expectWords(copy);
    EXPECT_TRUE(copy.SameWords(coord));
    // Place 39 holds a word with a value (39 % 4 is 3), and a null pointer removes it. Its
    // neighbour 38, an inch word written in the loop, must keep its 38.
    coord.SetWord(kCount - 2, nullptr);
    EXPECT_EQ(coord.ReadWord(kCount - 2), nullptr);
    EXPECT_EQ(coord.ProgrammedAt(kCount - 3), kCount - 3);
}

}  // namespace
