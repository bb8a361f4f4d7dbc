/*
 * Lists and vets plug-in files by name and file type, without loading them. File system errors
 * never throw here: they shorten the list or make a name unusable.
 */
#include "panelhost/plugin_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace {

bool IsSkippedPluginFile(const std::string& name) { return SamePluginFileName(name, "libOstrelMB.so"); }

}  // namespace

bool SamePluginFileName(const std::string& a, const std::string& b) {
    // Equal sizes are checked first because std::equal reads as many characters of b as a has. The
    // unsigned char parameters keep tolower from getting a negative value.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

std::vector<std::string> PluginFilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // A separate error code, so an entry whose type cannot be read is skipped without ending
        // the loop.
        std::error_code kindError;
        if (!it->is_regular_file(kindError)) continue;
        const std::string name = it->path().filename().string();
        if (it->path().extension() != ".so" || IsSkippedPluginFile(name)) continue;
        names.push_back(name);
    }
    // Directory order is unspecified; sorting gives callers a repeatable order.
    std::sort(names.begin(), names.end());
    return names;
}

bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

bool IsUsablePluginFile(const std::filesystem::path& folder, const std::string& name) {
    // The name is checked before it is joined, since an absolute name would replace folder and
    // ".." would leave it.
    if (!IsPlainFileName(name) || IsSkippedPluginFile(name)) return false;
    std::error_code error;
    return std::filesystem::is_regular_file(folder / name, error);
}
