// Each vise, registered with the controller's vise by the frame-naming
// rules and fitted to a stock, closes its plates on the stock's faces.
#include "frame_contract.h"
#include "loaded_model.h"

#include <controllor/clamp.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

namespace fc = frame_contract;
using modeldata_test::GeneratedModel;
using modeldata_test::LoadedModel;

struct Registered {
    bool base = false;
    // Per jaw: the plate frame, and how many bodies and plates were registered.
    std::array<D3DXFRAME_EXTENDED*, 4> plates{};
    std::array<int, 4> bodies{}, plateCount{};
    int noLiftPlates = 0;
};

// The box the scene registers: the frame's mesh box in its parent's coordinates.
CMachinePart Part(D3DXFRAME_EXTENDED& frame, unsigned char kind, bool noLift) {
    const modeldata_test::Box box = modeldata_test::PlacedBox(frame, frame.TransformationMatrix);
    return CMachinePart(&frame.LocalTransformationMatrix, kind, box.maximum, box.minimum, noLift);
}

// The scene's walk: the base by its exact name (any case), each jaw's body
// and plate by the jaw word and the package word (case-sensitive).
Registered Register(LoadedModel& vise, CClamp& clamp) {
    Registered registered;
    for (D3DXFRAME_EXTENDED* frame : vise.Frames()) {
        if (frame->Name && modeldata_test::Folded(frame->Name) == fc::kViseBase) {
            clamp.SetBase(Part(*frame, 2, false));
            registered.base = true;
        }
    }
    for (int jaw = 0; jaw < 4; ++jaw) {
        clamp.AddAssembly(jaw, CMachineAssembly(0.0));
        for (int kind = 0; kind < 2; ++kind) {
            for (D3DXFRAME_EXTENDED* frame : vise.Frames()) {
                if (!frame->Name) continue;
                const std::string_view name(frame->Name);
                if (name.find(fc::kJawWords[static_cast<size_t>(jaw)]) == std::string_view::npos ||
                    name.find(fc::kPackageWords[static_cast<size_t>(kind)]) == std::string_view::npos)
                    continue;
                const bool noLift = name.find(fc::kNoLift) != std::string_view::npos;
                clamp.GetAssembly(jaw).AddPart(Part(*frame, static_cast<unsigned char>(kind), noLift));
                if (kind == 0) {
                    ++registered.bodies[static_cast<size_t>(jaw)];
                } else {
                    ++registered.plateCount[static_cast<size_t>(jaw)];
                    registered.plates[static_cast<size_t>(jaw)] = frame;
                    registered.noLiftPlates += noLift ? 1 : 0;
                }
            }
        }
    }
    return registered;
}

struct Stock {
    const char* name;
    unsigned char shape;
    double length, width, height, radius;
    // Where each jaw's plate must touch: x of jaws 0 and 1, z of jaws 2 and 3.
    std::array<float, 4> faces;
};

TEST(frame_contract_Vise, PlatesCloseOnTheStockFaces) {
    const Stock stocks[] = {
        {"block 100 x 80 x 50", 0, 80, 100, 50, 0, {-50, 50, 40, -40}},
        {"cylinder of radius 40", 1, 0, 0, 50, 40, {-40, 40, 40, -40}},
    };
    int noLiftPlates = 0;
    for (const std::string_view file : fc::kViseFiles) {
        for (const Stock& stock : stocks) {
            SCOPED_TRACE(std::string(file) + ", " + stock.name);
            LoadedModel vise(GeneratedModel(file));
            CClamp clamp;
            const Registered registered = Register(vise, clamp);
            ASSERT_TRUE(registered.base);
            for (int jaw = 0; jaw < 4; ++jaw) {
                ASSERT_EQ(registered.bodies[static_cast<size_t>(jaw)], 1) << jaw;
                ASSERT_EQ(registered.plateCount[static_cast<size_t>(jaw)], 1) << jaw;
            }
            if (stock.shape == 0) noLiftPlates += registered.noLiftPlates;
            const D3DXFRAME_EXTENDED& base = vise.Get(fc::kViseBase);
            const float baseTop = modeldata_test::PlacedBox(base, base.LocalTransformationMatrix).maximum.y;

            clamp.FitToWorkpiece(stock.shape, stock.length, stock.width, stock.height, stock.radius);
            for (int jaw = 0; jaw < 4; ++jaw) {
                const D3DXFRAME_EXTENDED& plate = *registered.plates[static_cast<size_t>(jaw)];
                const modeldata_test::Box box = modeldata_test::PlacedBox(plate, plate.LocalTransformationMatrix);
                // The inner face is the side towards the vise's centre.
                const float inner[4] = {box.maximum.x, box.minimum.x, box.minimum.z, box.maximum.z};
                EXPECT_NEAR(inner[jaw], stock.faces[static_cast<size_t>(jaw)], 0.01f) << plate.Name;
                // And the plate reaches the stock's side, between the base top and the stock top.
                EXPECT_LT(box.minimum.y, baseTop + static_cast<float>(stock.height)) << plate.Name;
                EXPECT_GT(box.maximum.y, baseTop) << plate.Name;
            }
        }
    }
    // One plate, in one vise, is a fixed stop.
    EXPECT_EQ(noLiftPlates, 1);
}

}  // namespace
