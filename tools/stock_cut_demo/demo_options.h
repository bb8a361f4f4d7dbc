#pragma once
// The command line of stock_cut_demo.
#include <controllor/workpiece_info.h>

#include <optional>
#include <string>
#include <vector>

struct DemoTip {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct DemoOptions {
    WORKPIECE_INFO stock;
    bool ball = false;
    double diameter = 0.0;
    std::vector<DemoTip> path;
    std::string dumpHeights;  // empty: none
    std::string read;         // a .wp file in place of --block or --cylinder; empty: none
    std::string write;        // the stock as a .wp file after the cut; empty: none
};

// The options, or nothing with the reason in error.
std::optional<DemoOptions> ParseDemoOptions(const std::vector<std::string>& arguments, std::string& error);

extern const char* const kDemoUsage;
