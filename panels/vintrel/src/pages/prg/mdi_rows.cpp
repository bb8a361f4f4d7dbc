/*
 * Turns typed text into a number and a G number into its row, as two independent functions without
 * shared state. Both give a defined result for any input: -1 for an ungrouped code, 0 for text
 * without a number.
 */
#include "pages/prg/mdi_rows.h"

#include <climits>

namespace vintrel {

int MdiRowOfG(int g)
{
    struct Group {
        int first;
        int last;
        int row;
    };
    // Both ends are inclusive and no ranges overlap, so their order does not matter. G54 falls in
    // 53 to 59 and gives row 7; G4 is in no range and gives -1.
    static constexpr Group kGroups[] = {{0, 3, 3},   {17, 19, 4},  {90, 91, 5},  {98, 99, 6},  {53, 59, 7},
                                        {20, 23, 8}, {40, 42, 9},  {43, 49, 10}, {73, 89, 11}, {92, 97, 12},
                                        {15, 16, 13}, {50, 52, 14}, {68, 69, 15}};
    for (const Group& group : kGroups)
        if (g >= group.first && g <= group.last) return group.row;
    return -1;
}

int LeadingInteger(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    long long value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > INT_MAX) {
            // One past INT_MAX is enough for both signs: negated it is exactly INT_MIN, and
            // positive it is clamped to INT_MAX below. Stopping here keeps a long run of digits
            // from overflowing value.
            value = static_cast<long long>(INT_MAX) + 1;
            break;
        }
    }
    if (negative) value = -value;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace vintrel
