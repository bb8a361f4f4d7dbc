// The main view looks level at the machine's origin from straight in front:
// the whole machine and its pendant fit that view, and from its eye the
// vise on the table, the spindle and the pendant at its rack are in sight,
// through the door windows where the doors are in the way.
#include "frame_contract.h"
#include "loaded_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace fc = frame_contract;
using modeldata_test::FaceCorners;
using modeldata_test::GeneratedModel;
using modeldata_test::LoadedModel;
using modeldata_test::MeshBox;
using modeldata_test::Translation;

const D3DXVECTOR3 kEye{fc::kMainViewEye[0], fc::kMainViewEye[1], fc::kMainViewEye[2]};

// The pendant's transform as the scene hangs it at the rack.
D3DXMATRIX PendantAtRack(LoadedModel& machine) {
    const D3DXVECTOR3 rack = Translation(machine.Get("HandleRack").TransformationMatrix);
    D3DXMATRIX placed;
    D3DXMatrixTranslation(&placed, rack.x + fc::kPendantFromRack[0], rack.y + fc::kPendantFromRack[1],
                          rack.z + fc::kPendantFromRack[2]);
    return placed;
}

// Every face the eye cannot see through: the machine without its panes and
// the templates the scene never draws in place.
std::vector<D3DXVECTOR3> OpaqueFaces(LoadedModel& machine) {
    const std::vector<std::string> seeThrough = {"glasses1", "glasses02", "bigglasses1", "bigglasses2",
                                                 "pocket", "holder"};
    std::vector<D3DXVECTOR3> faces;
    for (const auto& [frame, world] : machine.PlacedFrames()) {
        const std::string name = frame->Name ? modeldata_test::Folded(frame->Name) : std::string();
        if (std::find(seeThrough.begin(), seeThrough.end(), name) != seeThrough.end()) continue;
        const std::vector<D3DXVECTOR3> corners = FaceCorners(*frame, world);
        faces.insert(faces.end(), corners.begin(), corners.end());
    }
    return faces;
}

// Whether the segment from the eye to the point passes through a face
// before it gets there.
bool Hidden(const std::vector<D3DXVECTOR3>& faces, const D3DXVECTOR3& point) {
    const D3DXVECTOR3 ray = point - kEye;
    for (size_t i = 0; i + 2 < faces.size(); i += 3) {
        const D3DXVECTOR3 e1 = faces[i + 1] - faces[i], e2 = faces[i + 2] - faces[i];
        D3DXVECTOR3 p, q;
        D3DXVec3Cross(&p, &ray, &e2);
        const float determinant = D3DXVec3Dot(&e1, &p);
        if (std::fabs(determinant) < 1e-9f) continue;
        const D3DXVECTOR3 s = kEye - faces[i];
        const float u = D3DXVec3Dot(&s, &p) / determinant;
        if (u < 0 || u > 1) continue;
        D3DXVec3Cross(&q, &s, &e1);
        const float v = D3DXVec3Dot(&ray, &q) / determinant;
        if (v < 0 || u + v > 1) continue;
        const float t = D3DXVec3Dot(&e2, &q) / determinant;
        if (t > 0 && t < 1) return true;
    }
    return false;
}

TEST(frame_contract_View, TheWholeMachineAndThePendantFitTheMainView) {
    LoadedModel machine(GeneratedModel(fc::kMachineFile));
    LoadedModel pendant(GeneratedModel(fc::kPendantFile));
    // Inside the vertical field of view, and as wide in a square view.
    const float slope = std::tan(fc::kMainViewFieldOfViewDegrees * 3.14159265f / 360.0f);
    auto expectInView = [&](LoadedModel& model, const D3DXMATRIX& placed) {
        for (const auto& [frame, world] : model.PlacedFrames()) {
            D3DXMATRIX matrix;
            D3DXMatrixMultiply(&matrix, &world, &placed);
            float worst = 0;
            for (const D3DXVECTOR3& corner : FaceCorners(*frame, matrix)) {
                const float depth = corner.z - kEye.z;
                ASSERT_GT(depth, 0.0f) << frame->Name;
                worst = std::max({worst, std::fabs(corner.x - kEye.x) / depth, std::fabs(corner.y - kEye.y) / depth});
            }
            EXPECT_LT(worst, slope * 0.95f) << frame->Name << " reaches out of the main view";
        }
    };
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    expectInView(machine, identity);
    expectInView(pendant, PendantAtRack(machine));
}

TEST(frame_contract_View, TheEyeSeesTheViseOnTheTableTheSpindleAndThePendant) {
    LoadedModel machine(GeneratedModel(fc::kMachineFile));
    const std::vector<D3DXVECTOR3> faces = OpaqueFaces(machine);
    // Points a millimetre in front of the faces that must show, so that a
    // point is not hidden by the face it lies on.
    struct Sight {
        std::string what;
        D3DXVECTOR3 point;
    };
    std::vector<Sight> sights;

    // The vise stands at the worktable frame's place: the middle of the top
    // front edge of its base and of the bodies of the jaws at the sides and
    // in front (the plates face the stock, and the back jaw stands behind).
    const D3DXVECTOR3 table = Translation(machine.Get("Worktable").TransformationMatrix);
    // The table's top in front of the vises, which the eye sees only from above.
    const modeldata_test::Box tableBox = MeshBox(machine.Get("Worktable"));
    sights.push_back({"table top", table + D3DXVECTOR3(0, tableBox.maximum.y + 1, tableBox.minimum.z + 35)});
    const std::string bolt = std::string("_").append(fc::kPackageWords[0]);
    const std::string inFront[] = {std::string(fc::kViseBase), std::string(fc::kJawWords[0]) + bolt,
                                   std::string(fc::kJawWords[1]) + bolt, std::string(fc::kJawWords[3]) + bolt};
    for (const std::string_view file : fc::kViseFiles) {
        LoadedModel vise(GeneratedModel(file));
        for (const std::string& name : inFront) {
            const D3DXFRAME_EXTENDED& frame = vise.Get(name);
            const modeldata_test::Box box = MeshBox(frame);
            const D3DXVECTOR3 own{(box.maximum.x + box.minimum.x) / 2, box.maximum.y - 1, box.minimum.z - 1};
            D3DXVECTOR3 placed;
            D3DXVec3TransformCoord(&placed, &own, &frame.TransformationMatrix);
            sights.push_back({std::string(file) + " " + name, placed + table});
        }
    }
    // The spindle's nose, where the tool leaves it.
    const D3DXFRAME_EXTENDED& spindle = machine.Get("MainSpindle");
    const modeldata_test::Box nose = MeshBox(spindle);
    const D3DXVECTOR3 noseFront{(nose.maximum.x + nose.minimum.x) / 2, nose.minimum.y + 5, nose.minimum.z - 1};
    sights.push_back({"spindle nose", Translation(spindle.TransformationMatrix) + noseFront});
    // The middle of the pendant's case as it hangs at the rack, seen from in front.
    LoadedModel pendant(GeneratedModel(fc::kPendantFile));
    const modeldata_test::Box body = MeshBox(pendant.Get("body"));
    D3DXVECTOR3 pendantFront;
    const D3DXVECTOR3 middle{(body.maximum.x + body.minimum.x) / 2, (body.maximum.y + body.minimum.y) / 2,
                             body.minimum.z - 1};
    const D3DXMATRIX atRack = PendantAtRack(machine);
    D3DXVec3TransformCoord(&pendantFront, &middle, &atRack);
    sights.push_back({"pendant", pendantFront});

    for (const Sight& sight : sights) EXPECT_FALSE(Hidden(faces, sight.point)) << sight.what << " is out of sight";
}

}  // namespace
