#pragma once
// The command line of nctrace.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct TraceOptions {
    int language = 0;  // 0 Chinese, 1 English
    std::optional<std::filesystem::path> dataFolder;
    int startLine = 0;
    double start[3] = {0.0, 0.0, 0.0};
    bool printPath = false;
    std::filesystem::path program;
};

// Reads the arguments (without the program name); nullopt, with the reason
// in error, on bad usage.
std::optional<TraceOptions> ParseTraceOptions(const std::vector<std::string>& arguments, std::string& error);

extern const char* const kTraceUsage;
