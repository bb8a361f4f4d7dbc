/*
 * Finds the files mapped with code into the process and joins their paths into a list.
 * LoadedModules() reads the kernel's map whole, ModulesOfMaps() takes it apart line by line, and
 * ModuleList() filters the result by a substring. Parsing works on views into the map text, which
 * must stay alive meanwhile, and copies only the paths it keeps.
 */
#include "update/process_modules.h"

#include <platform/codec.h>

#include <fstream>
#include <iterator>
#include <set>

namespace options {
namespace {

constexpr std::string_view kBlanks = " \t";

// Splits off the next blank-separated field of line.
std::string_view NextField(std::string_view& line)
{
    const std::size_t start = line.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const std::size_t end = std::min(line.find_first_of(kBlanks), line.size());
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end);
    return field;
}

}  // namespace

std::vector<std::wstring> ModulesOfMaps(std::string_view mapsText)
{
    constexpr std::string_view kDeleted = " (deleted)";
    std::vector<std::wstring> modules;
    std::set<std::string_view> seen;
    while (!mapsText.empty()) {
        const std::size_t end = std::min(mapsText.find('\n'), mapsText.size());
        std::string_view line = mapsText.substr(0, end);
        // The last line may lack a line break; end + 1 would then pass the end of the text.
        mapsText.remove_prefix(std::min(end + 1, mapsText.size()));

        NextField(line);  // address range
        const std::string_view perms = NextField(line);
        for (int i = 0; i < 3; ++i)  // offset, device, inode
            NextField(line);
        // The path is the rest of the line, not a field, because it may hold blanks: "/opt/a b.so
        // (deleted)" yields "/opt/a b.so".
        const std::size_t pathStart = line.find_first_not_of(kBlanks);
        if (pathStart == std::string_view::npos || perms.size() < 3 || perms[2] != 'x')
            continue;
        std::string_view path = line.substr(pathStart);
        if (path.front() != '/')
            continue;  // anonymous and kernel mappings: [vdso], [stack], ...
        if (path.ends_with(kDeleted))
            path.remove_suffix(kDeleted.size());
        // Compared after the suffix is cut, so a deleted and a plain mapping of one path count
        // once.
        if (seen.insert(path).second)
            modules.push_back(platform::utf8ToWide(path));
    }
    return modules;
}

std::optional<std::vector<std::wstring>> LoadedModules()
{
    std::ifstream in("/proc/self/maps");
    if (!in)
        return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    return ModulesOfMaps(text);
}

std::wstring ModuleList(const std::vector<std::wstring>& modules, std::wstring_view filter)
{
    std::wstring list;
    for (const std::wstring& module : modules) {
        // An empty filter is found in every path, so all modules are listed.
        if (module.find(filter) != std::wstring::npos) {
            list += module;
            list += L"\r\n";
        }
    }
    return list;
}

}  // namespace options
