/*
 * Picks a model's record from one two-entry table per machine type, and yields nothing for an
 * unknown type or variant.
 */
#include "plugin/variants.h"

std::optional<OstrelVariant> ChooseVariant(unsigned char machineType, unsigned char variant)
{
    static constexpr OstrelVariant kTurning[] = {{L"0iTD", L"ostrel\\td", 0, false}, {L"0iTF", L"ostrel\\tf", 1, true}};
    static constexpr OstrelVariant kMilling[] = {{L"0iMD", L"ostrel\\0imd", 2, false},
                                                 {L"0iMF", L"ostrel\\mf", 3, true}};
    // The byte indexes the tables below, so it is bounded before either lookup.
    if (variant >= kVariantsPerMachine)
        return std::nullopt;
    if (machineType == kTurningMachine)
        return kTurning[variant];
    if (machineType == kMillingMachine)
        return kMilling[variant];
    return std::nullopt;
}
