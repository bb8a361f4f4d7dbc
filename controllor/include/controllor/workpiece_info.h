#pragma once
// WORKPIECE_INFO: the stock descriptor as the configuration, the dialogs and
// the .wp file carry it. The stock reads width, height, length, radius,
// quality, split count and shape; the other fields are only carried along.
#include <cstdint>

struct WORKPIECE_INFO {
    float width = 0.0f;   // block extent along x
    float height = 0.0f;  // extent along y, both shapes
    float length = 0.0f;  // block extent along z
    float radius = 0.0f;  // cylinder radius
    float innerRadius = 0.0f;
    float quality = 0.0f;  // cell edge of a refined tile
    float segmentLength = 0.0f;
    float segmentWidth = 0.0f;
    std::int32_t splitCount = 0;  // tiles along each side of the top
    unsigned char shape = 0;      // 0 block, 1 cylinder
};
static_assert(sizeof(WORKPIECE_INFO) == 40);
