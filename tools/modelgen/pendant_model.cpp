// The handwheel pendant: a case with the wheel, two rotary knobs and two
// buttons on its front, which faces -x. The wheel, its scale and digits turn
// about their common x axis; each knob and its pointer about theirs.
#include "models.h"

#include "model_parts.h"
#include "x_writer.h"

#include <array>
#include <cmath>

namespace modelgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFront = -20.0f;  // the case's front face
constexpr Vec3 kWheel{kFront, -35, 0};
constexpr Vec3 kAxisKnob{kFront, 45, -28};
constexpr Vec3 kIncrementKnob{kFront, 45, 28};

Shape WheelShape() {
    Shape wheel = Placed(Cylinder(38, -14, 14, 128), AlongX({0, 0, 0}));
    // Grip notches all round keep the wheel centred on its axis.
    for (int i = 0; i < 40; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 40.0f;
        Append(wheel, Placed(Box({-12, 37, -1.5f}, {-2, 40, 1.5f}), TurnedAboutX(a, {0, 0, 0})), 0);
    }
    Append(wheel, Placed(Cylinder(12, -20, 6, 64), AlongX({0, 0, 0})), 0);
    return wheel;
}

// One tick for each of the hundred increments of a turn, every tenth longer.
Shape ScaleShape() {
    Shape scale;
    for (int i = 0; i < 100; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 100.0f;
        const float inner = i % 10 == 0 ? 29.0f : 32.0f;
        Append(scale, Placed(Box({-15, inner, -0.4f}, {-14, 36, 0.4f}), TurnedAboutX(a, {0, 0, 0})), 0);
    }
    return scale;
}

// Segments a to g of a seven-segment digit, 4 wide and 7 high, in the
// digit's own (z, y) plane.
Shape Digit(int digit) {
    static constexpr std::array<unsigned char, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                                 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    struct Segment {
        float z0, y0, z1, y1;
    };
    static constexpr std::array<Segment, 7> kPlaces = {{
        {-2, 3, 2, 3.6f},     // a
        {1.4f, 0, 2, 3.6f},   // b
        {1.4f, -3.6f, 2, 0},  // c
        {-2, -3.6f, 2, -3},   // d
        {-2, -3.6f, -1.4f, 0},  // e
        {-2, 0, -1.4f, 3.6f},   // f
        {-2, -0.3f, 2, 0.3f},   // g
    }};
    Shape shape;
    for (int s = 0; s < 7; ++s) {
        if (!(kSegments[static_cast<size_t>(digit)] >> s & 1)) continue;
        const Segment& p = kPlaces[static_cast<size_t>(s)];
        Append(shape, Box({-15, p.y0, p.z0}, {-14.5f, p.y1, p.z1}), 0);
    }
    return shape;
}

Shape DigitsShape() {
    Shape text;
    for (int d = 0; d < 10; ++d) {
        const float a = 2 * kPi * static_cast<float>(d) / 10.0f;
        // Each digit stands on the ring with its top outwards.
        Shape digit = Digit(d);
        for (Vec3& p : digit.positions) p.y += 22.0f;
        Append(text, Placed(digit, TurnedAboutX(a, {0, 0, 0})), 0);
    }
    return text;
}

Shape KnobShape() {
    Shape knob = Placed(Cylinder(13, -18, 18, 64), AlongX({0, 0, 0}));
    Append(knob, Placed(Frustum(16, 13, -4, 4, 64), AlongX({0, 0, 0})), 0);
    return knob;
}

// A pointer across the knob's face with its head towards +y, kept
// symmetric in its box so that it stays centred on the knob's axis.
Shape PointerShape() {
    Shape pointer = Box({-19, -10, -1.2f}, {-18, 10, 1.2f});
    Append(pointer, Box({-19, 6, -3}, {-18, 10, 3}), 0);
    return pointer;
}

Shape ButtonShape() {
    Shape button = Placed(Cylinder(9, -8, 8, 48), AlongX({0, 0, 0}));
    Append(button, Placed(Tube(9.5f, 12, -2, 2, 48), AlongX({0, 0, 0})), 0);
    return button;
}

Shape CaseShape() {
    Shape body = Box({kFront, -110, -50}, {25, 110, 50});
    // Cable gland and strap loop on top, position marks round the knobs.
    Append(body, Cylinder(8, 110, 30, 32), 0);
    Append(body, Placed(Tube(6, 10, -3, 6, 32), AlongZ({0, 125, 0})), 0);
    for (const Vec3& knob : {kAxisKnob, kIncrementKnob}) {
        for (int i = 0; i < 4; ++i) {
            const float a = kPi / 4 - static_cast<float>(i) * kPi / 4;
            Append(body, Placed(Box({-0.5f, 17, -0.6f}, {0, 21, 0.6f}), TurnedAboutX(-a, knob)), 0);
        }
    }
    return body;
}

}  // namespace

std::string PendantModel() {
    const Material black = Paint("PendantBlack", 0.1f, 0.1f, 0.11f);
    const Material grey = Paint("WheelGrey", 0.55f, 0.56f, 0.58f);
    const Material white = Paint("MarkWhite", 0.95f, 0.95f, 0.92f);
    const Material red = Paint("ButtonRed", 0.85f, 0.12f, 0.1f);
    const Material green = Paint("ButtonGreen", 0.15f, 0.7f, 0.2f);
    const Material yellow = Paint("CaseYellow", 0.95f, 0.75f, 0.1f);

    XWriter x;
    x.BeginFrameAt("Pendant", 0, 0, 0);
    PartFrame(x, "body", {0, 0, 0}, CaseShape(), {yellow});
    PartFrame(x, "wheel", kWheel, WheelShape(), {grey});
    PartFrame(x, "scale", kWheel, ScaleShape(), {white});
    PartFrame(x, "text", kWheel, DigitsShape(), {white});
    PartFrame(x, "switch1", kAxisKnob, KnobShape(), {black});
    PartFrame(x, "point1", kAxisKnob, PointerShape(), {white});
    PartFrame(x, "switch2", kIncrementKnob, KnobShape(), {black});
    PartFrame(x, "point2", kIncrementKnob, PointerShape(), {white});
    PartFrame(x, "cycstart", {kFront, 88, -25}, ButtonShape(), {green});
    PartFrame(x, "feedhold", {kFront, 88, 25}, ButtonShape(), {red});
    x.EndFrame();
    return x.Text();
}

}  // namespace modelgen
