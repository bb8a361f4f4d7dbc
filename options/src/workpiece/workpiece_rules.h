#pragma once
// The workpiece dialog's rules, apart from its widgets: the limits and
// qualities it reads, what the typed sizes mean on each kind of machine,
// which sizes it refuses, and what it stores.
#include "core/config_file.h"
#include "core/limit_message.h"

#include <platform/ini.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace options {

// Stock size limits of section "WARNING"; a missing key takes the shipped value.
struct WorkpieceLimits {
    int minWp = 10;
    int maxWp = 400;
    int minDiaWp = 10;
    int maxDiaWp = 300;
};
WorkpieceLimits ReadWorkpieceLimits(const platform::IniFile& config);

// "qualityarray": values separated by blanks. Without any value the list is
// the single default quality, so that every slider position has a value.
std::vector<float> ParseQualityArray(std::wstring_view text);
// The value at a slider position (clamped into the list).
float QualityAt(const std::vector<float>& qualities, int position);

// The texts of the four size boxes.
struct WorkpieceBoxes {
    std::wstring length;         // 2006
    std::wstring width;          // 2007
    std::wstring heightOrInner;  // 2008: height (milling) or inner diameter (turning)
    std::wstring outer;          // 2009: outer diameter
};

// The sizes the dialog returns. Both kinds of machine get the outer radius
// (half the typed diameter); a turning machine has no height, a milling
// machine no inner radius.
struct WorkpieceValues {
    float length = 0;
    float width = 0;
    float height = 0;
    float outerRadius = 0;
    float innerRadius = 0;
};

constexpr unsigned char kTurning = 0;
constexpr int kBlock = 0;
constexpr int kCylinder = 1;

WorkpieceValues MapWorkpiece(const WorkpieceBoxes& boxes, unsigned char machineType);

// The first size refused, in the order the user is told; nullopt when all pass.
// Any nonzero machine type is a milling machine.
std::optional<LimitMessage> CheckWorkpiece(const WorkpieceValues& values, int shape, unsigned char machineType,
                                           const WorkpieceLimits& limits);

// What OK stores in "WORKPIECE", in writing order.
std::vector<ConfigValue> WorkpieceConfig(const WorkpieceBoxes& boxes, int shape, unsigned char machineType,
                                         int qualityPosition, float qualityValue);

}  // namespace options
