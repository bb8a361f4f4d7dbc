// The vertical machining centre: bed, saddle and table, column with the
// spindle head, disc magazine with its change arm, and the enclosure with
// two sliding doors. Every frame the controller moves hangs directly below
// the root, so that a write to one frame is that frame's whole displacement.
#include "models.h"

#include "frame_contract.h"
#include "model_parts.h"
#include "x_writer.h"

#include <cmath>

namespace modelgen {
namespace {

namespace fc = frame_contract;

constexpr float kPi = 3.14159265f;

// Heights and places (scene millimetres) are measured from the floor below;
// the model is at the machine's home: the table centred under the spindle,
// the spindle head at the top of its travel.
constexpr float kFloor = 0.0f;
// The model's origin stands this high above the floor. The main view looks
// level at the origin from straight in front, so the origin is its eye:
// high enough above the table to look over the door sill and the splash
// guard onto the table, and near the middle of the machine's height so that
// the whole machine fits the view.
constexpr float kOriginHeight = 1300.0f;
constexpr float kBedTop = 700.0f;
constexpr float kSaddleY = 750.0f;            // saddle frame; it spans 705 to 805, its ways to 820
constexpr float kTableTop = 900.0f;           // the worktable frame sits on the table surface
constexpr float kSpindleY = 1500.0f;          // MainSpindle frame, Z home
constexpr float kColumnFront = 350.0f;
constexpr float kHeadBack = 300.0f;  // the Z screw runs between the head and the column
constexpr float kEnclosureFront = -950.0f;
// The magazine lays a tool out at the holder's length offset times the place
// ratio from the disc centre; the pockets stand there on the disc's rim, their
// numbers inside them on the disc's face.
constexpr float kPocketRadius = fc::kHolderLengthOffset * fc::kPlaceRatio;
constexpr float kDiscRadius = kPocketRadius + 32.0f;
// The change position is the lowest pocket. Tilted down there, its holder
// hangs 90 below the pocket at the height of the spindle's holder.
constexpr float kDiscX = -400.0f;
constexpr float kDiscY = kSpindleY + fc::kSpindleMountY - fc::kPocketMountX + kPocketRadius;
// The pockets stand off the disc centre along x so that the holder's gauge
// line meets the top of the tool the magazine lays in it.
constexpr float kPocketX = kDiscX + fc::kHolderSideOffset - fc::kPocketMountX + fc::kHolderGaugeY;
// The arm turns halfway between the spindle axis and the tilted pocket.
constexpr float kArmX = kPocketX / 2.0f;
// The enclosure's roof, above the magazine disc.
constexpr float kRoofTop = 2400.0f;
constexpr float kArmY = kSpindleY + fc::kSpindleMountY - 42.0f;  // at the holders' flange

// A machine frame placed by its height above the floor.
void MachinePart(XWriter& x, const std::string& name, Vec3 fromFloor, const Shape& shape,
                 const std::vector<Material>& materials) {
    PartFrame(x, name, {fromFloor.x, fromFloor.y - kOriginHeight, fromFloor.z}, shape, materials);
}

// The table: a block with T-slot bars whose tops make the surface at y = 0.
Shape TableShape() {
    constexpr float halfX = 400.0f, halfZ = 225.0f, slot = 18.0f;
    Shape table = Box({-halfX, -80, -halfZ}, {halfX, -14, halfZ});
    const int bars = 5;
    const float pitch = (2 * halfZ + slot) / bars;
    for (int i = 0; i < bars; ++i) {
        const float z0 = -halfZ + static_cast<float>(i) * pitch;
        Append(table, Box({-halfX, -14, z0}, {halfX, 0, z0 + pitch - slot}), 0);
    }
    // Stops and the X screw's bearing blocks under the ends.
    Append(table, Box({-halfX - 20, -80, -60}, {-halfX, -30, 60}), 0);
    Append(table, Box({halfX, -80, -60}, {halfX + 20, -30, 60}), 0);
    return table;
}

Shape SaddleShape() {
    Shape saddle = Box({-320, -45, -260}, {320, 55, 260});
    // X guideways on top, and the X screw between them.
    for (const float z : {-170.0f, 170.0f}) Append(saddle, Box({-380, 55, z - 25}, {380, 70, z + 25}), 1);
    Append(saddle, Placed(Screw(16, 3, 10, -360, 720, 16, 3), AlongX({0, 40, 0})), 1);
    return saddle;
}

Shape BedShape() {
    Shape bed = Box({-500, 150, -700}, {500, kBedTop, 600});
    // Y guideways, and feet with levelling bolts at the corners.
    for (const float x : {-250.0f, 250.0f}) Append(bed, Box({x - 30, kBedTop - 10, -680}, {x + 30, kBedTop + 5, 580}), 1);
    for (const float x : {-460.0f, 460.0f}) {
        for (const float z : {-660.0f, 560.0f}) {
            Append(bed, Placed(Cylinder(35, 0, 150, 48), At({x, kFloor, z})), 1);
            Append(bed, Placed(Frustum(22, 14, 150, 20, 6), At({x, kFloor, z})), 1);
        }
    }
    return bed;
}

Shape ColumnShape() {
    Shape column = Box({-350, kBedTop, kColumnFront}, {350, 2150, 800});
    // Z guideways on the front and ribs on the sides.
    for (const float x : {-230.0f, 230.0f}) Append(column, Box({x - 30, 1050, kColumnFront - 15}, {x + 30, 2140, kColumnFront}), 1);
    for (int i = 0; i < 6; ++i) {
        const float y = 900 + 200 * static_cast<float>(i);
        Append(column, Box({-370, y, 400}, {-350, y + 40, 780}), 0);
        Append(column, Box({350, y, 400}, {370, y + 40, 780}), 0);
    }
    return column;
}

// The head cover round the spindle with the motor on top, relative to the
// spindle axis at the spindle frame's height.
Shape HeadShape() {
    Shape head = Box({-140, 0, -165}, {140, 450, kHeadBack});
    // Motor with cooling fins, flange and terminal box.
    Append(head, Placed(Cylinder(105, 0, 200, 256), At({0, 450, 0})), 1);
    for (int i = 0; i < 72; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 72.0f;
        Append(head, Placed(Box({100, 10, -2}, {122, 190, 2}), TurnedAboutY(a, {0, 450, 0})), 1);
    }
    Append(head, Placed(Cylinder(125, 0, 20, 128), At({0, 440, 0})), 0);
    Append(head, Box({110, 550, -50}, {170, 640, 50}), 2);
    // Nut housing round the Z screw.
    Append(head, Box({-60, 300, kHeadBack}, {60, 400, kColumnFront}), 0);
    return head;
}

// The spindle, its nose below the frame where the holder's taper ends.
Shape SpindleShape() {
    Shape spindle = Cylinder(70, fc::kSpindleNoseY, -fc::kSpindleNoseY, 256);
    Append(spindle, Placed(Tube(40, 78, 0, 8, 128), At({0, -150, 0})), 0);
    // Drive keys on the nose.
    Append(spindle, Box({-48, -157, -8}, {-36, -147, 8}), 0);
    Append(spindle, Box({36, -157, -8}, {48, -147, 8}), 0);
    return spindle;
}

// A flexible pipe of short segments from its base down to the nozzle.
Shape CoolantPipe(Vec3 to) {
    Shape pipe;
    constexpr int segments = 24;
    for (int i = 0; i < segments; ++i) {
        const float t = static_cast<float>(i) / segments;
        const Vec3 p{to.x * t, to.y * t, to.z * t};
        Append(pipe, Placed(Cylinder(9, -4, 8, 32), At(p)), 0);
        Append(pipe, Placed(Cylinder(7, 4, 4, 32), At(p)), 0);
    }
    return pipe;
}

// The coolant nozzle on its pipe from the spindle head, right of the
// spindle, clear of the change arm's sweep on the left. The scene starts the
// jet at an offset from the nozzle frame and sends it along the frame's
// tilted +y, which runs up at 45 degrees towards +x; the frame is turned a
// half turn about z, so the jet runs down at 45 degrees towards -x instead,
// past the tool below the holder. The nozzle's tip is where the jet starts,
// its axis along the jet.
void CoolantNozzle(XWriter& x, const std::vector<Material>& pipe, const std::vector<Material>& nozzle) {
    const Vec3 jetStart{180, kSpindleY - 60, -10};
    const Vec3 offset{fc::kCoolantJetOffset[0], fc::kCoolantJetOffset[1], fc::kCoolantJetOffset[2]};
    const Vec3 at{jetStart.x - offset.x, jetStart.y - offset.y - kOriginHeight, jetStart.z - offset.z};
    // The half turn takes the frame's x to -x and its y to -y.
    const float turn[16] = {-1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1, 0, at.x, at.y, at.z, 1};
    // In the frame's axes: the tip is where the turn takes the offset back
    // to, and the jet runs along +y tilted towards +x.
    const Vec3 tip{-offset.x, -offset.y, offset.z};
    const float tilt = fc::kCoolantJetTiltDegrees * kPi / 180.0f;
    const Vec3 along{-std::sin(tilt), std::cos(tilt), 0}, across{std::cos(tilt), std::sin(tilt), 0};
    constexpr float length = 45, collar = 12;
    Shape shape = Frustum(9, 3, -length, length, 48);
    Append(shape, Cylinder(11, -length - collar, collar, 48), 0);
    // The pipe runs from the head's right side to the back of the collar.
    const float back = length + collar;
    const Vec3 nozzleBack{jetStart.x + back * along.x, jetStart.y + back * along.y, jetStart.z};
    const Vec3 base{150, kSpindleY + 60, -60};
    MachinePart(x, "coolant", base,
                CoolantPipe({nozzleBack.x - base.x, nozzleBack.y - base.y, nozzleBack.z - base.z}), pipe);
    x.BeginFrame("coolantnozzle", turn);
    x.AddMesh("coolantnozzleMesh", Placed(shape, {across, along, {0, 0, 1}, tip}), nozzle);
    x.EndFrame();
}

// The disc with a boss for each pocket, turning about x through its centre.
Shape DiscShape() {
    Shape disc = Placed(Cylinder(kDiscRadius, -45, 55, 240), AlongX({0, 0, 0}));
    Append(disc, Placed(Cylinder(70, 10, 40, 128), AlongX({0, 0, 0})), 1);
    for (int i = 0; i < fc::kPocketCount; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / fc::kPocketCount;
        const Vec3 at{0, kPocketRadius * std::cos(a), kPocketRadius * std::sin(a)};
        Append(disc, Placed(Cylinder(30, -52, 7, 32), AlongX(at)), 1);
        // Spokes between the hub and the rim.
        if (i % 4 == 0) Append(disc, Placed(Box({-52, 70, -12}, {-45, kDiscRadius - 20, 12}), TurnedAboutX(a, {0, 0, 0})), 1);
    }
    return disc;
}

// A pocket in its own axes: local y is the scene's +x, where the holder's
// taper lies 90 along -x from the pocket's origin.
Shape PocketShape() {
    Shape pocket = Tube(24, 34, -130, 45, 96);
    Append(pocket, Cylinder(16, -85, 40, 64), 0);
    return pocket;
}

// The change arm parked along z: a gripper at each end.
Shape ArmShape() {
    const float reach = -kArmX;
    Shape arm = Box({-25, -15, -reach + 20}, {25, 15, reach - 20});
    for (const float z : {-reach, reach}) {
        Append(arm, Placed(Tube(34, 50, -15, 30, 96), At({0, 0, z})), 0);
    }
    return arm;
}

// A door leaf, in its own coordinates: a frame round its window.
struct Window {
    float left, right, bottom, top;
};

Shape DoorShape(float halfWidth, float halfHeight, const Window& w) {
    Shape door = Box({-halfWidth, w.top, -7}, {halfWidth, halfHeight, 7});
    Append(door, Box({-halfWidth, -halfHeight, -7}, {halfWidth, w.bottom, 7}), 0);
    Append(door, Box({-halfWidth, w.bottom, -7}, {w.left, w.top, 7}), 0);
    Append(door, Box({w.right, w.bottom, -7}, {halfWidth, w.top, 7}), 0);
    return door;
}

Vec3 Centre(const Window& w) { return {(w.left + w.right) / 2, (w.bottom + w.top) / 2, 0}; }

// The pane of a door's window about the window's centre, reaching into the
// frame all round.
Shape PaneShape(const Window& w) {
    const float halfX = (w.right - w.left) / 2 + 5, halfY = (w.top - w.bottom) / 2 + 5;
    return Box({-halfX, -halfY, -3}, {halfX, halfY, 3});
}

Shape HandleShape() {
    Shape handle = Cylinder(14, -200, 400, 64);
    for (const float y : {-180.0f, 180.0f}) Append(handle, Placed(Cylinder(9, 0, 30, 32), AlongZ({0, y, 0})), 0);
    return handle;
}

// The enclosure: back, sides with window openings, roof, and the front
// panels round the door opening (x -600 to 600, y 250 to 1850).
Shape EnclosureShape() {
    constexpr float roof = kRoofTop - 20;
    Shape body = Box({-1150, 150, 880}, {1050, kRoofTop, 900});
    Append(body, Box({-1150, roof, kEnclosureFront}, {1050, kRoofTop, 900}), 0);
    for (const float x : {-1150.0f, 1030.0f}) {
        Append(body, Box({x, 150, kEnclosureFront}, {x + 20, 800, 900}), 0);
        Append(body, Box({x, 1800, kEnclosureFront}, {x + 20, roof, 900}), 0);
        Append(body, Box({x, 800, kEnclosureFront}, {x + 20, 1800, -500}), 0);
        Append(body, Box({x, 800, 500}, {x + 20, 1800, 900}), 0);
    }
    Append(body, Box({-1150, 150, kEnclosureFront}, {-600, roof, kEnclosureFront + 10}), 0);
    Append(body, Box({600, 150, kEnclosureFront}, {1050, roof, kEnclosureFront + 10}), 0);
    Append(body, Box({-600, 1850, kEnclosureFront}, {600, roof, kEnclosureFront + 10}), 0);
    Append(body, Box({-600, 150, kEnclosureFront}, {600, 250, kEnclosureFront + 10}), 0);
    return body;
}

// The splash guard round the table's travel.
Shape GuardShape() {
    // Clear of the table and its way covers at either end of the X travel.
    const float inner = 400 + fc::kTravelX / 2 + 180;
    const float front = -260 - fc::kTravelY / 2 - 260;
    Shape guard = Box({-inner - 20, 150, front}, {-inner, 1100, 600});
    Append(guard, Box({inner, 150, front}, {inner + 20, 1100, 600}), 0);
    Append(guard, Box({-inner - 20, 150, front - 20}, {inner + 20, 760, front}), 0);
    return guard;
}

Shape AlarmLightShape() {
    Shape lamp = Cylinder(12, 0, 60, 32);
    Append(lamp, Cylinder(40, 60, 110, 64), 0);
    Append(lamp, Cylinder(42, 170, 10, 64), 0);
    return lamp;
}

// The holder's body in its own axes: taper up from the gauge line at y = -35
// (inside the spindle), flange with its groove below it, collet nose down to
// y = -80, pull stud on top, ending at the gauge line's height above the mount.
Shape HolderShape() {
    constexpr float studHeight = 12.0f;
    Shape holder = Frustum(22, 14, -fc::kHolderGaugeY, 2 * fc::kHolderGaugeY - studHeight, 64);
    Append(holder, Cylinder(32, -50, 6, 64), 0);
    Append(holder, Frustum(26, 32, -44, 3, 64), 0);
    Append(holder, Cylinder(32, -41, 6, 64), 0);
    Append(holder, Frustum(24, 17, -80, 30, 64), 0);
    Append(holder, Cylinder(7, fc::kHolderGaugeY - studHeight, studHeight, 32), 0);
    return holder;
}

}  // namespace

std::string MachineModel() {
    const Material iron = Paint("CastIron", 0.32f, 0.34f, 0.36f);
    const Material steel = Paint("Steel", 0.72f, 0.73f, 0.76f);
    const Material white = Paint("EnclosureWhite", 0.86f, 0.87f, 0.85f);
    const Material blue = Paint("TrimBlue", 0.12f, 0.32f, 0.62f);
    const Material black = Paint("Black", 0.08f, 0.08f, 0.09f);
    const Material glass = Paint("Glass", 0.55f, 0.68f, 0.72f, 0.35f);
    const Material amber = Paint("Amber", 0.95f, 0.62f, 0.1f);
    const Material green = Paint("LampGreen", 0.15f, 0.75f, 0.2f);

    XWriter x;
    x.BeginFrameAt("Machine", 0, 0, 0);

    // Fixed structure.
    MachinePart(x, "Bottom", {0, 0, 0}, Box({-1150, kFloor, -960}, {1050, 150, 900}), {iron});
    MachinePart(x, "Bed", {0, 0, 0}, BedShape(), {iron, steel});
    MachinePart(x, "Column", {0, 0, 0}, ColumnShape(), {iron, steel});
    // The Z screw reaches from the head's nut at the bottom of its travel to the column top.
    constexpr float screwBottom = kSpindleY + 300 - fc::kTravelZ;
    MachinePart(x, "ZScrew", {0, screwBottom, (kHeadBack + kColumnFront) / 2},
                Screw(20, 3, 10, 0, 2140 - screwBottom, 32, 4), {steel});
    MachinePart(x, "YScrew", {0, kBedTop - 20, 0}, Placed(Screw(18, 3, 10, -640, 1200, 16, 3), AlongZ({0, 0, 0})),
                {steel});
    MachinePart(x, "MagazineSupport", {kDiscX, kDiscY, 0},
                Join({Placed(Cylinder(60, 10, 40, 96), AlongX({0, 0, 0})), Box({40, -80, -80}, {50, 80, 80})}),
                {iron});
    MachinePart(x, "ArmBracket", {kArmX, kArmY, 0},
                Join({Placed(Cylinder(46, 130, 60, 96), At({0, 0, 0})), Box({-40, 160, 40}, {40, 190, kColumnFront})}),
                {iron});

    // Table (X and Y) and saddle (Y).
    MachinePart(x, "Worktable", {0, kTableTop, 0}, TableShape(), {steel});
    MachinePart(x, "base", {0, kSaddleY, 0}, SaddleShape(), {iron, steel});
    MachinePart(x, "wt_1", {-560, 830, 0}, Box({-160, -10, -200}, {160, 10, 200}), {blue});
    MachinePart(x, "wt_2", {560, 830, 0}, Box({-160, -10, -200}, {160, 10, 200}), {blue});
    MachinePart(x, "wt_3", {0, 780, -300}, Box({-320, -20, -40}, {320, 20, 40}), {black});
    MachinePart(x, "y_wt_1", {0, 722, -330}, Box({-300, -12, -70}, {300, 12, 70}), {blue});
    MachinePart(x, "y_wt_2", {0, 706, -470}, Box({-290, -6, -70}, {290, 6, 70}), {blue});

    // Spindle head (Z).
    MachinePart(x, "MainSpindle", {0, kSpindleY, 0}, SpindleShape(), {steel});
    MachinePart(x, "MainSpindleGuard", {0, kSpindleY, 0}, HeadShape(), {white, black, blue});
    CoolantNozzle(x, {black}, {amber});

    // Magazine and change arm.
    MachinePart(x, "ToolMagzine", {kDiscX, kDiscY, 0}, DiscShape(), {blue, steel});
    {
        // Pocket 1 at the top of the disc, turned so that a holder in it lies
        // along the disc's axis with its tool towards -x.
        const float m[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0,
                             kPocketX, kDiscY + kPocketRadius - kOriginHeight, 0, 1};
        x.BeginFrame("pocket", m);
        x.AddMesh("pocketMesh", PocketShape(), {Paint("PocketGrey", 0.45f, 0.47f, 0.5f)});
        x.EndFrame();
    }
    MachinePart(x, "Holder", {0, kSpindleY + fc::kSpindleMountY, 0}, HolderShape(), {Paint("HolderSteel", 0.6f, 0.6f, 0.64f)});
    MachinePart(x, "Arm", {kArmX, kArmY, 0}, ArmShape(), {steel});
    MachinePart(x, "ArmAxis", {kArmX, kArmY, 0}, Cylinder(38, 15, 115, 96), {iron});

    // Doors: closed, sliding apart along x, in front of the front panels so
    // that they slide over them. They meet right of the spindle axis, so the
    // main view sees the tool and the middle of the vise through the left
    // window; the handles sit beside the spindle, above the view's line of
    // sight to the table.
    constexpr float doorY = 1050, doorHalfHeight = 800, kDoorZ = kEnclosureFront - 19;
    constexpr float meet = 100, opening = 600;  // the opening runs from -opening to +opening
    constexpr float leftHalf = (opening + meet) / 2, rightHalf = (opening - meet) / 2;
    constexpr float outerStile = 40, meetingStile = 20;
    constexpr Window leftWindow{-leftHalf + outerStile, leftHalf - meetingStile, -300, 600};
    constexpr Window rightWindow{-rightHalf + meetingStile, rightHalf - outerStile, -300, 600};
    constexpr float leftX = meet - leftHalf, rightX = meet + rightHalf;
    constexpr float handleY = doorY + 300, handleZ = kDoorZ - 37, handleGap = 30;
    const Vec3 leftPane = Centre(leftWindow), rightPane = Centre(rightWindow);
    MachinePart(x, "DoorLeft", {leftX, doorY, kDoorZ}, DoorShape(leftHalf, doorHalfHeight, leftWindow), {white});
    MachinePart(x, "glasses1", {leftX + leftPane.x, doorY + leftPane.y, kDoorZ}, PaneShape(leftWindow), {glass});
    MachinePart(x, "KnobLeft", {meet - handleGap, handleY, handleZ}, HandleShape(), {black});
    MachinePart(x, "DoorRight", {rightX, doorY, kDoorZ}, DoorShape(rightHalf, doorHalfHeight, rightWindow), {white});
    MachinePart(x, "glasses02", {rightX + rightPane.x, doorY + rightPane.y, kDoorZ}, PaneShape(rightWindow), {glass});
    MachinePart(x, "KnobRight", {meet + handleGap, handleY, handleZ}, HandleShape(), {black});

    // Enclosure and what the scene draws itself.
    MachinePart(x, "Body", {0, 0, 0}, EnclosureShape(), {white});
    MachinePart(x, "Guard", {0, 0, 0}, GuardShape(), {Paint("GuardGrey", 0.6f, 0.62f, 0.64f)});
    MachinePart(x, "bigglasses1", {-1140, 1300, 0}, Box({-4, -500, -500}, {4, 500, 500}), {glass});
    MachinePart(x, "bigglasses2", {1040, 1300, 0}, Box({-4, -500, -500}, {4, 500, 500}), {glass});
    MachinePart(x, "Background", {0, 1200, 878}, Box({-1120, -1000, -2}, {1020, 1060, 0}), {Paint("Backdrop", 0.3f, 0.4f, 0.52f)});
    MachinePart(x, "logo", {0, 2060, kEnclosureFront - 1}, Box({-300, -50, -2}, {300, 50, 0}), {blue});
    MachinePart(x, "AlarmLight", {900, kRoofTop, 700}, AlarmLightShape(), {green});
    // The rack stands out from the front panel left of the door opening, in
    // the main view and clear of the opened left door; the pendant hangs on
    // its left with its front, which faces -x, outwards.
    MachinePart(x, "HandleRack", {-1040, 1250, kEnclosureFront - 50}, Box({-60, -20, -50}, {0, 20, 50}), {black});

    x.EndFrame();
    return x.Text();
}

}  // namespace modelgen
