#pragma once
// The command line of ncrun.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct RunOptions {
    int language = 0;  // 0 Chinese, 1 English
    std::optional<std::filesystem::path> dataFolder;
    bool mdi = false;
    bool singleBlock = false;
    std::optional<std::filesystem::path> instantReport;
    bool removedVolume = false;  // print the stock's removed volume at the end
    std::filesystem::path program;
};

// Reads the arguments (without the program name); nullopt, with the reason
// in error, on bad usage.
std::optional<RunOptions> ParseRunOptions(const std::vector<std::string>& arguments, std::string& error);

extern const char* const kRunUsage;
