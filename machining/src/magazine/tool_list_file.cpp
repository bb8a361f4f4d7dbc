/*
 * Loads four text lists from one ini file, each from a section with a Count and numbered keys.
 * Materials and columns take a language digit on the section name, while the angle sections serve
 * both languages.
 */
#include "magazine/tool_list_file.h"

#include <platform/ini.h>

#include <algorithm>

namespace magazine {
namespace {

// A count larger than this is taken as a damaged file, not read key by key.
constexpr int kMostEntries = 1000;

// Reads Count keys numbered from first: Count 3 with prefix Field and first 1 gives Field1 to
// Field3. A negative Count reads nothing, and 5000 is cut to 1000.
std::vector<std::wstring> Entries(const platform::IniFile& file, const std::wstring& section, const wchar_t* prefix,
                                  int first) {
    const int count = std::clamp(file.integer(section, L"Count", 0), 0, kMostEntries);
    std::vector<std::wstring> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = first; i < first + count; ++i) entries.push_back(file.string(section, prefix + std::to_wstring(i)));
    return entries;
}

}  // namespace

// Any name other than DRILLTIPANGLE gets the insert angles.
const std::vector<std::wstring>& ToolListFile::Angles(const std::wstring& section) const {
    return section == L"DRILLTIPANGLE" ? drillTipAngles : insertAngles;
}

ToolListFile ReadToolListFile(const std::filesystem::path& folder, bool chinese) {
    const platform::IniFile file(folder / L"ToolList.ini");
    const std::wstring language = chinese ? L"0" : L"1";
    ToolListFile list;
    list.materials = Entries(file, L"INSERTMATERIAL" + language, L"IM", 0);
    list.columns = Entries(file, L"TOOLLIST" + language, L"Field", 1);
    list.insertAngles = Entries(file, L"INSERTANGLE", L"A", 0);
    list.drillTipAngles = Entries(file, L"DRILLTIPANGLE", L"A", 0);
    return list;
}

}  // namespace magazine
