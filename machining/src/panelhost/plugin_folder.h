#pragma once
// The plug-in folder: which of its files are offered as panel plug-ins, and
// which configured names may be loaded from it.
#include <filesystem>
#include <string>
#include <vector>

// The file the host falls back to when the configured one is unusable.
inline constexpr const char* kFallbackPluginFile = "libOstrel.so";

// The names of the regular "*.so" files in folder, sorted; a copy of the
// operator-panel build of the Ostrel module ("libOstrelMB.so", any case) is
// left out (and left in place). Empty when the folder is missing.
std::vector<std::string> PluginFilesIn(const std::filesystem::path& folder);

// Plug-in file names compare without regard to case.
bool SamePluginFileName(const std::string& a, const std::string& b);

// Whether name is one plain file name (no folder part, not "." or "..").
bool IsPlainFileName(const std::string& name);

// Whether name is an existing plug-in file of folder that may be loaded.
bool IsUsablePluginFile(const std::filesystem::path& folder, const std::string& name);
