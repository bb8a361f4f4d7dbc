#pragma once
// The frames of the generated models that the scene and the controller look
// up by name, with what each one is for. The generator writes its models from
// these names and the contract test checks the written files against them,
// so a frame renamed on either side fails a test instead of the running
// program. Names are compared without regard to case by every reader, so no
// two frames of one model may differ only in case.
//
// Coordinates: left-handed, y up, millimetres. Scene x is the machine's X,
// scene z its Y, scene y its Z; the viewer stands at -z.
#include <array>
#include <string_view>

namespace frame_contract {

// Files, relative to the folder modelgen writes into. The machine and the
// pendant travel inside the Quillon library; the tool icon and the vises lie
// in the program folder.
inline constexpr std::string_view kMachineFile = "nm.x";
inline constexpr std::string_view kPendantFile = "rjh.x";
inline constexpr std::string_view kToolIconFile = "models/flat.x";
inline constexpr std::array<std::string_view, 2> kViseFiles = {"res/vise_small.x", "res/vise_large.x"};

// How the scene uses a frame.
enum class Use {
    Moved,     // the controller or the scene writes its local transform
    Hidden,    // hidden from the normal draw: drawn later by the scene, or a template
    Marker,    // only read: a box, a place, a highlight
    BodyPart,  // switched by the body option (and not moved)
};

struct Frame {
    std::string_view name;
    Use use;
    std::string_view role;
};

// Every frame of the machine model the program names.
inline constexpr std::array<Frame, 31> kMachineFrames = {{
    {"glasses1", Use::Moved, "left door window, drawn transparent last"},
    {"glasses02", Use::Moved, "right door window, drawn transparent last"},
    {"bigglasses1", Use::Hidden, "fixed side window, drawn transparent last"},
    {"bigglasses2", Use::Hidden, "fixed roof window, drawn transparent last"},
    {"Background", Use::Hidden, "back wall panel, drawn last with a depth bias"},
    {"logo", Use::Hidden, "name plate, drawn last with a depth bias"},
    {"AlarmLight", Use::Marker, "alarm lamp, highlight element 0"},
    {"MainSpindle", Use::Moved, "the spindle: tool mount, controller geometry, chips"},
    {"ToolMagzine", Use::Moved, "the magazine disc; its existence means a magazine"},
    {"Arm", Use::Moved, "tool-change arm"},
    {"ArmAxis", Use::Moved, "tool-change arm hub"},
    {"pocket", Use::Hidden, "template of a magazine pocket; placement of pocket 1"},
    {"Holder", Use::Hidden, "template of a tool holder"},
    {"DoorLeft", Use::Moved, "left door"},
    {"KnobLeft", Use::Moved, "left door handle, clicked to open or close"},
    {"DoorRight", Use::Moved, "right door"},
    {"KnobRight", Use::Moved, "right door handle, clicked to open or close"},
    {"MainSpindleGuard", Use::Moved, "spindle head cover"},
    {"coolant", Use::Moved, "coolant pipe"},
    {"coolantnozzle", Use::Moved, "coolant nozzle, where the coolant jet starts"},
    {"Worktable", Use::Moved, "the table; its box top is the table surface"},
    {"base", Use::Moved, "the saddle (Y)"},
    {"wt_1", Use::Moved, "left X way cover"},
    {"wt_2", Use::Moved, "right X way cover"},
    {"wt_3", Use::Moved, "saddle chip tray"},
    {"y_wt_1", Use::Moved, "front Y way cover"},
    {"y_wt_2", Use::Moved, "front Y way cover, inner stage"},
    {"HandleRack", Use::Marker, "where the pendant hangs"},
    {"Body", Use::BodyPart, "enclosure"},
    {"Bottom", Use::BodyPart, "plinth"},
    {"Guard", Use::BodyPart, "splash guard around the table"},
}};

// The spellings the program uses besides those above; each must find one of
// them without regard to case.
inline constexpr std::array<std::string_view, 5> kMachineSpellings = {"worktable", "mainspindle", "MainspindleGuard",
                                                                      "knobleft", "knobright"};

// The machine's moving parts as the scene registers them with the
// controller: assembly, frame, kind byte, and how. A handle carries the
// sub-part that follows it.
enum class Registration { Part, Handle, SubPart };

struct AssemblyPart {
    int assembly;
    std::string_view frame;
    int kind;
    Registration how;
};

inline constexpr int kTableAssembly = 0;     // X
inline constexpr int kSaddleAssembly = 1;    // Y
inline constexpr int kSpindleAssembly = 2;   // Z
inline constexpr int kLeftDoorAssembly = 4;
inline constexpr int kRightDoorAssembly = 5;
inline constexpr int kMagazineAssembly = 6;

inline constexpr std::array<AssemblyPart, 22> kAssemblyParts = {{
    {kMagazineAssembly, "ToolMagzine", 0, Registration::Part},
    {kMagazineAssembly, "Arm", 1, Registration::Part},
    {kMagazineAssembly, "ArmAxis", 2, Registration::Part},
    {kLeftDoorAssembly, "DoorLeft", 0, Registration::Part},
    {kLeftDoorAssembly, "KnobLeft", 1, Registration::Part},
    {kLeftDoorAssembly, "glasses1", 2, Registration::Part},
    {kRightDoorAssembly, "DoorRight", 0, Registration::Part},
    {kRightDoorAssembly, "KnobRight", 1, Registration::Part},
    {kRightDoorAssembly, "glasses02", 2, Registration::Part},
    {kSpindleAssembly, "MainSpindle", 0, Registration::Part},
    {kSpindleAssembly, "MainSpindleGuard", 1, Registration::Part},
    {kSpindleAssembly, "coolant", 2, Registration::Part},
    {kSpindleAssembly, "coolantnozzle", 3, Registration::Part},
    {kSaddleAssembly, "worktable", 0, Registration::Part},
    {kSaddleAssembly, "base", 1, Registration::Part},
    {kSaddleAssembly, "wt_1", 2, Registration::Part},
    {kSaddleAssembly, "wt_2", 3, Registration::Part},
    {kSaddleAssembly, "wt_3", 4, Registration::Part},
    {kSaddleAssembly, "y_wt_1", 5, Registration::Handle},
    {kSaddleAssembly, "y_wt_2", 0, Registration::SubPart},
    {kTableAssembly, "worktable", 0, Registration::Part},
    {kTableAssembly, "wt_1", 1, Registration::Handle},
}};
// wt_2 follows wt_1 in the table assembly as its sub-part as well.
inline constexpr AssemblyPart kTableSubPart = {kTableAssembly, "wt_2", 0, Registration::SubPart};

// The handwheel pendant. Its front faces -x; the wheel and the knobs turn
// about their own x axis through their origin, the buttons press along +x.
enum class PendantUse { Turned, Pressed, Body };

struct PendantFrame {
    std::string_view name;
    PendantUse use;
    std::string_view role;
};

inline constexpr std::array<PendantFrame, 10> kPendantFrames = {{
    {"wheel", PendantUse::Turned, "the handwheel"},
    {"scale", PendantUse::Turned, "graduation ring, turns with the wheel"},
    {"text", PendantUse::Turned, "digits of the ring, turn with the wheel"},
    {"switch1", PendantUse::Turned, "axis knob"},
    {"point1", PendantUse::Turned, "axis knob's pointer"},
    {"switch2", PendantUse::Turned, "increment knob"},
    {"point2", PendantUse::Turned, "increment knob's pointer"},
    {"cycstart", PendantUse::Pressed, "cycle start button"},
    {"feedhold", PendantUse::Pressed, "feed hold button"},
    {"body", PendantUse::Body, "the case; double click docks the pendant"},
}};

// Meshes that must be centred on their frame's x axis, so that turning the
// frame turns them in place.
inline constexpr std::array<std::string_view, 5> kCentredOnXAxis = {"wheel", "switch1", "point1", "switch2", "point2"};

// Vise naming: the base is exactly "base" (any case); a jaw package frame
// contains its jaw word and its package word (case-sensitive), and "_noZ"
// when the stock height must not raise it.
inline constexpr std::string_view kViseBase = "base";
// Jaws 0 and 1 close along X (0 on the -x side), 2 and 3 along Y (2 on +z).
inline constexpr std::array<std::string_view, 4> kJawWords = {"left", "right", "up", "down"};
// Kind 0: the jaw body ("bolt"); kind 1: the plate that touches the stock ("holder").
inline constexpr std::array<std::string_view, 2> kPackageWords = {"bolt", "holder"};
inline constexpr std::string_view kNoLift = "_noZ";

// Sizes the magazine and the controller assume of the machine.
inline constexpr int kPocketCount = 24;
inline constexpr float kPocketStepDegrees = 15.0f;
inline constexpr int kChangePocket = 13;             // the pocket at the change position at start
inline constexpr float kPocketMountX = -90.0f;       // holder in a pocket: pocket matrix x translation(-90, 0, 0)
inline constexpr float kSpindleMountY = -112.0f;     // holder in the spindle: spindle matrix x translation(0, -112, 0)
inline constexpr float kSpindleNoseY = -147.0f;      // the spindle nose below the spindle frame
inline constexpr float kHolderLengthOffset = 302.0f;  // a tool's distance from the disc centre, times its place ratio
inline constexpr float kHolderSideOffset = -80.0f;    // a tool's top in a pocket, along x from the disc centre
// The place ratio of every tool in a pocket: the pocket file and the tool
// dialog give it to each tool they mount, laid along the pocket.
inline constexpr float kPlaceRatio = 1.35f;
// The holder's box top above its mount: the magazine hangs the spindle's
// tool this far below the mount, so it is the holder's gauge line, which
// sits at the spindle nose.
inline constexpr float kHolderGaugeY = 35.0f;
inline constexpr float kNumberCircleRadius = 300.0f;  // pocket numbers about the disc centre
inline constexpr float kNumberOffsetX = -55.5f;       // pocket numbers stand on the disc's -x face

// The main view the model is laid out for: its eye looks level at the
// model's origin from straight in front, with this vertical field of view.
// The whole machine fits that view, and its eye sees the vise on the table,
// the spindle and the pendant at its rack.
inline constexpr std::array<float, 3> kMainViewEye = {0.0f, 0.0f, -5000.0f};
inline constexpr float kMainViewFieldOfViewDegrees = 45.0f;
// Where the scene hangs the pendant: this far from the "HandleRack" frame's origin.
inline constexpr std::array<float, 3> kPendantFromRack = {-60.0f, 30.0f, 0.0f};

// The coolant jet as the scene sends it: it starts this far from the
// "coolantnozzle" frame's origin, in the machine's axes, and runs along the
// frame's own +y turned about its z axis by the tilt (negative turns it
// towards +x).
inline constexpr std::array<float, 3> kCoolantJetOffset = {-70.0f, -100.0f, 0.0f};
inline constexpr float kCoolantJetTiltDegrees = -45.0f;

// Travels of the default machine (config.ini [VMC500] xmax, ymax, zmax).
inline constexpr float kTravelX = 500.0f;
inline constexpr float kTravelY = 400.0f;
inline constexpr float kTravelZ = 400.0f;

// The default machine is detailed enough for the frame-time benchmark.
inline constexpr unsigned kMachineMinimumTriangles = 50000;

}  // namespace frame_contract
