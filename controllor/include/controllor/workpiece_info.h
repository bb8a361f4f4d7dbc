#pragma once
// WORKPIECE_INFO: the stock descriptor as the configuration, the dialogs and
// the .wp file carry it. It crosses the library boundary inside the machine
// parameters and is the 40-byte head of a .wp file, so its layout is fixed:
// 32-bit floats and integers, no padding beyond what is spelled out. The
// stock reads width, height, length, radius, quality, split count and shape;
// the other fields are only carried along. The defaults are those set before
// the configuration is read.
#include <cstdint>

#pragma pack(push, 1)

struct WORKPIECE_INFO {
    float width = 100.0f;   // block extent along x
    float height = 100.0f;  // extent along y, both shapes
    float length = 100.0f;  // block extent along z
    float radius = 0.0f;    // cylinder radius
    float innerRadius = 0.0f;
    float quality = 1.0f;  // cell edge of a refined tile
    float segmentLength = 50.0f;
    float segmentWidth = 50.0f;
    std::int32_t splitCount = 40;  // tiles along each side of the top
    std::uint8_t shape = 0;        // 0 block, 1 cylinder
    std::uint8_t reserved[3] = {0, 0, 0};
};

#pragma pack(pop)

static_assert(sizeof(WORKPIECE_INFO) == 40);
