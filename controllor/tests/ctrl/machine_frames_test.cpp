// The assemblies and part kinds the controller reads are those the scene
// registers from the generated machine model.
#include "controller/machine_controllor.h"

#include "../../../tools/modelgen/frame_contract.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// All three fields have to match: an entry with the right assembly and kind but registered in
// another way than Part does not count.
bool Registered(int assembly, int kind)
{
    return std::any_of(frame_contract::kAssemblyParts.begin(), frame_contract::kAssemblyParts.end(),
                       [&](const frame_contract::AssemblyPart& part) {
                           return part.assembly == assembly && part.kind == kind &&
                                  part.how == frame_contract::Registration::Part;
                       });
}

TEST(MachineFramesTest, EveryPartTheControllerReadsIsRegisteredByTheScene)
{
    // The assembly numbers are compared at compile time, so a mismatch stops the build. The table
    // below relies on this, since it looks up the controller's numbers among the scene's entries.
    static_assert(kAssemblyXCarrier == frame_contract::kTableAssembly);
    static_assert(kAssemblyYCarrier == frame_contract::kSaddleAssembly);
    static_assert(kAssemblyZHead == frame_contract::kSpindleAssembly);
    static_assert(kAssemblyDoorLeft == frame_contract::kLeftDoorAssembly);
    static_assert(kAssemblyDoorRight == frame_contract::kRightDoorAssembly);
    static_assert(kAssemblyToolChanger == frame_contract::kMagazineAssembly);
    // Spindle, worktable, magazine disc and the two arm halves.
    const std::pair<int, int> read[] = {{kAssemblyZHead, 0},       {kAssemblyYCarrier, 0},    {kAssemblyXCarrier, 0},
                                        {kAssemblyToolChanger, 0}, {kAssemblyToolChanger, 1}, {kAssemblyToolChanger, 2},
                                        {kAssemblyDoorLeft, 0},    {kAssemblyDoorRight, 0}};
    // Each pair is an assembly and a part kind. EXPECT rather than ASSERT lets the loop go on, so
    // one run names every pair that is not registered, printed as assembly/kind.
    for (const auto& [assembly, kind] : read)
        EXPECT_TRUE(Registered(assembly, kind)) << assembly << "/" << kind;
}

}  // namespace
