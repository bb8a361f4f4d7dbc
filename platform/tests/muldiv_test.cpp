/*
 * Runs MulDiv over a table of products and quotients, covering rounding, signs and the inputs it
 * must refuse.
 */
#include <platform/wintypes.h>

#include <gtest/gtest.h>

namespace {

TEST(MulDivTest, RoundsHalfAwayFromZeroAndRefusesWhatCannotBeRepresented) {
    struct Case {
        int number, numerator, denominator, result;
    };
    // -1 doubles as the failure value: 0x7FFFFFFF * 4 / 2 is 4294967294, too large for int. In the
    // last row only the product is too large; the quotient fits.
    const Case cases[] = {
        {50, 96, 72, 67},          // 66.67
        {9, 96, 72, 12},           // exact
        {3, 1, 2, 2},              // 1.5 rounds up
        {-3, 1, 2, -2},            // -1.5 rounds away from zero
        {3, -1, 2, -2},
        {-3, -1, -2, -2},          // 3 / -2 = -1.5
        {5, 2, 0, -1},             // no denominator
        {0x7FFFFFFF, 4, 2, -1},    // beyond int
        {0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF, 0x7FFFFFFF},  // 64-bit product
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

}  // namespace
