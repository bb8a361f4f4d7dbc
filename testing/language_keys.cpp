/*
 * Collects the language keys that source text names, by searching the regular files below the
 * given folders for wide string literals and keeping those that start with a known prefix. The
 * search is purely textual, so a literal inside a comment counts too, and the set folds repeats
 * into one entry.
 */
#include <testing/language_keys.h>

#include <platform/codec.h>

#include <cctype>
#include <fstream>
#include <iterator>

namespace testing_support {

std::set<std::wstring> LanguageKeysNamedBy(const std::vector<std::filesystem::path>& folders)
{
    static const std::string prefixes[] = {"DLL_", "APP_", "IDS_", "IDC_", "TOOLDLG_", "ID_"};
    std::set<std::wstring> keys;
    for (const std::filesystem::path& folder : folders) {
        std::error_code ec;
        // A folder that is missing or cannot be examined adds nothing instead of throwing.
        if (!std::filesystem::is_directory(folder, ec))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream in(entry.path());
            const std::string text((std::istreambuf_iterator<char>(in)), {});
            for (std::size_t at = text.find("L\""); at != std::string::npos; at = text.find("L\"", at + 2)) {
                const std::size_t start = at + 2;
                std::size_t end = start;
                while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                    ++end;
                // Another character before the closing quote rejects the literal: L"IDS_A B" stops
                // at the space.
                if (end >= text.size() || text[end] != '"')
                    continue;
                const std::string word = text.substr(start, end - start);
                for (const std::string& prefix : prefixes) {
                    // The strict size test drops a bare prefix: L"IDS_" is skipped, L"IDS_1" is
                    // kept.
                    if (word.size() > prefix.size() && word.compare(0, prefix.size(), prefix) == 0) {
                        keys.insert(platform::utf8ToWide(word));
                        break;
                    }
                }
            }
        }
    }
    return keys;
}

}  // namespace testing_support
