#pragma once
// The machine's parameter record, with the stock descriptor inside it. It
// crosses the library boundary (the main program and the panel plug-ins read
// it through conGetMachineParams), so its layout is fixed: 32-bit floats
// and integers, no padding beyond what is spelled out.
#include <controllor/workpiece_info.h>

#include <cstdint>

#pragma pack(push, 1)

struct MACHINEPARAMS {
    float xTravel = 850.0f;
    float yTravel = 550.0f;
    float zTravel = 450.0f;
    float jogSpeed = 10000.0f;
    float rapidTraverse = 3000.0f;
    float armRpm = 12.0f;
    float magazineRpm = 40.0f;
    float doorTravel = 420.0f;
    float xLimit = 0.0f;
    float reservedFloat = 0.0f;  // carries no meaning; keeps the layout
    float zLimit = 0.0f;
    float worktableDegree = 0.0f;
    std::uint8_t doorClosed = 1;
    std::uint8_t machineType = 1;  // 1 milling machine, 0 turning machine
    std::uint8_t magazinePockets = 24;
    std::uint8_t reservedByte = 0;  // carries no meaning; keeps the layout
    WORKPIECE_INFO workpiece;
};

#pragma pack(pop)

static_assert(sizeof(MACHINEPARAMS) == 12 * 4 + 4 + 40);
