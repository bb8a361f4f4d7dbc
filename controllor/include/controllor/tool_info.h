#pragma once
// TOOL_INFO: the fixed 112-byte record of one tool (number, type, sizes,
// station, cutting values). The tool library keeps one per entry, the host
// reads and writes it whole, the magazine copies it into its holders, and it
// is saved byte for byte, so its layout is fixed below. Lengths are in
// millimetres. A plain value: no lock, no ownership.
#include <cstddef>
#include <cstdint>
#include <type_traits>

struct TOOL_INFO {
    // Every byte zero, the spare ones included: records are copied and saved
    // whole, so nothing of the memory they were made in may travel with them.
    TOOL_INFO() = default;

    std::int32_t GetToolNumber() const { return T_TN; }
    unsigned char GetStationNumber() const { return T_SN; }
    void SetStationNumber(unsigned char station) { T_SN = station; }
    // The insert angle in radians.
    double GetInsertAngle() const;

    double T_L = 0.0;               // holder face to tool tip
    double ShankLength = 0.0;       // written by the shank build, read by the insert build; not saved
    double T_D = 0.0;               // diameter
    double T_W = 0.0;               // width
    double T_INSERT_LENGTH = 0.0;
    double T_INSERT_WIDTH = 0.0;
    double T_INSERT_R = 0.0;        // insert angle, degrees
    double T_INSERT_THICKNESS = 0.0;
    double T_PlaceRatio = 0.0;      // scales the holder's length offset
    double T_NoseR = 0.0;
    double T_Feed = 0.0;
    double T_RPM = 0.0;
    std::int32_t T_TN = 0;          // tool number; 0 is no tool
    unsigned char T_Horizontal = 0; // 1: laid along x in its holder
    unsigned char T_SN = 0;         // station: pocket 1..N, 25 the spindle, 0 not mounted
    unsigned char T_TYPE = 0;
    unsigned char T_INSERTTYPE = 0; // kept and exchanged, not interpreted here
    unsigned char T_Material = 0;   // kept and exchanged, not interpreted here
    unsigned char Spare[7] = {};
};

static_assert(sizeof(TOOL_INFO) == 112);
static_assert(std::is_standard_layout_v<TOOL_INFO> && std::is_trivially_copyable_v<TOOL_INFO>);
static_assert(offsetof(TOOL_INFO, T_L) == 0);
static_assert(offsetof(TOOL_INFO, ShankLength) == 8);
static_assert(offsetof(TOOL_INFO, T_D) == 16);
static_assert(offsetof(TOOL_INFO, T_W) == 24);
static_assert(offsetof(TOOL_INFO, T_INSERT_LENGTH) == 32);
static_assert(offsetof(TOOL_INFO, T_INSERT_WIDTH) == 40);
static_assert(offsetof(TOOL_INFO, T_INSERT_R) == 48);
static_assert(offsetof(TOOL_INFO, T_INSERT_THICKNESS) == 56);
static_assert(offsetof(TOOL_INFO, T_PlaceRatio) == 64);
static_assert(offsetof(TOOL_INFO, T_NoseR) == 72);
static_assert(offsetof(TOOL_INFO, T_Feed) == 80);
static_assert(offsetof(TOOL_INFO, T_RPM) == 88);
static_assert(offsetof(TOOL_INFO, T_TN) == 96);
static_assert(offsetof(TOOL_INFO, T_Horizontal) == 100);
static_assert(offsetof(TOOL_INFO, T_SN) == 101);
static_assert(offsetof(TOOL_INFO, T_TYPE) == 102);
static_assert(offsetof(TOOL_INFO, T_INSERTTYPE) == 103);
static_assert(offsetof(TOOL_INFO, T_Material) == 104);
static_assert(offsetof(TOOL_INFO, Spare) == 105);

// The insert-corner values the tool library's parameter check uses, from
// the insert width, the tool width and the insert angle. Square roots of a
// rounding-negative number are taken as 0.
struct InsertProfile {
    double o1 = 0.0;
    double o2 = 0.0;
    double o3 = 0.0;
    double o4 = 0.0;
    double o5 = 0.0;
    double o6 = 0.0;
};
InsertProfile CalcInsertProfile(const TOOL_INFO& record);
