#pragma once
// The tool list file beside the program (ToolList.ini): the material names
// and the tool list's column titles in the user's language, and the insert
// and drill-tip angles offered.
#include <filesystem>
#include <string>
#include <vector>

namespace magazine {

struct ToolListFile {
    std::vector<std::wstring> materials;
    std::vector<std::wstring> columns;
    std::vector<std::wstring> insertAngles;
    std::vector<std::wstring> drillTipAngles;

    // The angle list for a section name (see AngleListSection).
    const std::vector<std::wstring>& Angles(const std::wstring& section) const;
};

// Reads folder/ToolList.ini; chinese picks the sections ending in 0, else
// those ending in 1. A missing file or section gives empty lists.
ToolListFile ReadToolListFile(const std::filesystem::path& folder, bool chinese);

}  // namespace magazine
