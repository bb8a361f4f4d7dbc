// The tool panel's icon: an end mill standing on its tip at the origin,
// drawn flattened, so only its outline and shading count.
#include "models.h"

#include "model_parts.h"
#include "x_writer.h"

namespace modelgen {

std::string ToolIcon() {
    constexpr float kPi = 3.14159265f;
    Shape shank = Cylinder(12, 80, 70, 48);
    Append(shank, Frustum(12, 10, 150, 2, 48), 0);
    // Flutes: slices of a four-edged cross, each turned a little further, so
    // that the edges wind round the axis.
    Shape flutes;
    constexpr int kSlices = 14;
    for (int i = 0; i < kSlices; ++i) {
        const float y = 10 + 5 * static_cast<float>(i);
        const float a = static_cast<float>(i) * kPi / 28;
        Append(flutes, Placed(Box({-12, 0, -3}, {12, 5, 3}), TurnedAboutY(a, {0, y, 0})), 0);
        Append(flutes, Placed(Box({-3, 0, -12}, {3, 5, 12}), TurnedAboutY(a, {0, y, 0})), 0);
    }
    Append(flutes, Cylinder(6, 4, 76, 24), 0);
    Append(flutes, Frustum(2, 12, 4, 6, 24), 0);

    XWriter x;
    x.BeginFrameAt("EndMill", 0, 0, 0);
    PartFrame(x, "Shank", {0, 0, 0}, shank, {Paint("ShankSteel", 0.75f, 0.76f, 0.8f)});
    PartFrame(x, "Flutes", {0, 0, 0}, flutes, {Paint("CoatedGold", 0.85f, 0.66f, 0.2f)});
    x.EndFrame();
    return x.Text();
}

}  // namespace modelgen
