// The vises: a base and four jaws, each jaw a body ("bolt") and the plate
// that touches the stock ("holder"). The controller fits a jaw by moving it
// so that its plate's inner face, half a plate thickness from the plate
// frame, meets the stock, measuring the gap between the bodies' frames; so
// every body frame stands where its plate frame stands across the closing
// direction, and all plates are equally thick. Every frame hangs directly
// below the root: the controller moves each one on its own.
#include "models.h"

#include "frame_contract.h"
#include "model_parts.h"
#include "x_writer.h"

namespace modelgen {
namespace {

namespace fc = frame_contract;

struct ViseSize {
    Vec3 baseHalf;        // the base stands on the table surface (y = 0)
    float gapX, gapZ;     // between the jaw frames of the X and of the Y jaws
    float plateThickness;
    float plateHeight;
    float plateWidth;     // across the closing direction
    float bodyDepth;      // outwards from the plate
    float bodyHeight;
    bool fixedDownPlate;  // the -z plate is a stop that the stock height does not raise
};

// Jaw j closes towards the centre along x (j 0, 1) or z (j 2, 3).
struct JawDirection {
    float x, z;  // outwards
};
constexpr JawDirection kOutwards[4] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};

std::string Vise(const ViseSize& v) {
    const Material iron = Paint("ViseIron", 0.22f, 0.35f, 0.55f);
    const Material steel = Paint("JawSteel", 0.7f, 0.71f, 0.74f);
    const float top = 2 * v.baseHalf.y;

    XWriter x;
    x.BeginFrameAt("Vise", 0, 0, 0);
    // The base's mesh is centred on its frame: the hit test takes it so.
    PartFrame(x, std::string(fc::kViseBase), {0, v.baseHalf.y, 0},
              Box({-v.baseHalf.x, -v.baseHalf.y, -v.baseHalf.z}, {v.baseHalf.x, v.baseHalf.y, v.baseHalf.z}), {iron});
    for (int j = 0; j < 4; ++j) {
        const JawDirection out = kOutwards[j];
        const bool alongX = out.x != 0;
        const float half = (alongX ? v.gapX : v.gapZ) / 2;
        const Vec3 at{out.x * half, top, out.z * half};
        const float t = v.plateThickness / 2, w = v.plateWidth / 2;
        // The body grows from the base top, so that stretching it keeps it standing there.
        const float near = t, far = t + v.bodyDepth;
        const Vec3 bodyLo = alongX ? Vec3{out.x < 0 ? -far : near, 0, -w} : Vec3{-w, 0, out.z < 0 ? -far : near};
        const Vec3 bodyHi = alongX ? Vec3{out.x < 0 ? -near : far, v.bodyHeight, w} : Vec3{w, v.bodyHeight, out.z < 0 ? -near : far};
        const std::string jaw(fc::kJawWords[static_cast<size_t>(j)]);
        PartFrame(x, jaw + "_" + std::string(fc::kPackageWords[0]), at, Box(bodyLo, bodyHi), {iron});
        // The plate's mesh is centred on its frame. A raised plate starts
        // below the base top so that, lifted by the stock height, it grips
        // the stock's upper edge; a fixed one stands on the base.
        const bool fixed = v.fixedDownPlate && j == 3;
        const float plateY = fixed ? top + v.plateHeight / 2 : top - v.plateHeight / 2 + 2;
        const Vec3 plateHalf = alongX ? Vec3{t, v.plateHeight / 2, w} : Vec3{w, v.plateHeight / 2, t};
        std::string plate = jaw + "_" + std::string(fc::kPackageWords[1]);
        if (fixed) plate += std::string(fc::kNoLift);
        PartFrame(x, plate, {at.x, plateY, at.z},
                  Box({-plateHalf.x, -plateHalf.y, -plateHalf.z}, {plateHalf.x, plateHalf.y, plateHalf.z}), {steel});
    }
    x.EndFrame();
    return x.Text();
}

}  // namespace

std::string SmallVise() { return Vise({{110, 20, 90}, 60, 60, 10, 20, 70, 30, 35, false}); }

std::string LargeVise() { return Vise({{170, 25, 140}, 120, 100, 12, 24, 80, 40, 45, true}); }

}  // namespace modelgen
