#pragma once
// The modules loaded into this process, as the about page lists them: files
// mapped with code, from the kernel's map of the process.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace options {

// The files of a map text ("/proc/<pid>/maps" format) that have an
// executable mapping, each once, in the order of their first such mapping.
std::vector<std::wstring> ModulesOfMaps(std::string_view mapsText);

// The modules of the running process; nothing when its map cannot be read.
std::optional<std::vector<std::wstring>> LoadedModules();

// The modules whose path holds filter exactly (case-sensitive), each followed
// by "\r\n".
std::wstring ModuleList(const std::vector<std::wstring>& modules, std::wstring_view filter);

}  // namespace options
