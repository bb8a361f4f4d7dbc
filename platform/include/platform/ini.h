#pragma once
// Profile (ini) files with Windows semantics: section and key names are
// case-insensitive, names and values are trimmed, lines starting with ';' are
// comments, the first of duplicate keys wins, a value wrapped in one pair of
// double quotes loses them, a missing file or key gives the default.
// A file starting with a UTF-16LE BOM is read and written as UTF-16LE; any
// other file is read as ANSI text (UTF-8, else GB18030) and written as UTF-8.
// A write changes only its own line (adding the section or key when missing),
// keeps comments, blank lines and every other line, and replaces the file
// atomically.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class IniFile {
public:
    IniFile() = default;
    // Reads the file; a missing or unreadable file gives an empty document.
    explicit IniFile(const std::filesystem::path& path);

    bool load(const std::filesystem::path& path);  // false when not readable
    // load() for a file about to be rewritten: a missing file gives an empty
    // document; false only when the file exists but cannot be read (writing
    // it then would throw its contents away).
    bool loadForRewrite(const std::filesystem::path& path);
    bool save() const;                               // atomic; false on failure
    bool saveAs(const std::filesystem::path& path) const;

    const std::filesystem::path& path() const { return path_; }

    std::optional<std::wstring> value(std::wstring_view section, std::wstring_view key) const;
    std::wstring string(std::wstring_view section, std::wstring_view key,
                        std::wstring_view def = {}) const;
    // GetPrivateProfileInt semantics: optional sign and leading decimal digits
    // ("0x" hex too); text without digits gives 0; a missing key gives def.
    int integer(std::wstring_view section, std::wstring_view key, int def) const;

    void setValue(std::wstring_view section, std::wstring_view key, std::wstring_view value);
    void removeKey(std::wstring_view section, std::wstring_view key);

    std::vector<std::wstring> sections() const;
    std::vector<std::wstring> keys(std::wstring_view section) const;
    // Every key of the section with its value (as value() gives it), in file
    // order, in one pass; of duplicate keys the first is listed.
    std::vector<std::pair<std::wstring, std::wstring>> entries(std::wstring_view section) const;

private:
    std::filesystem::path path_;
    std::vector<std::wstring> lines_;  // the file's lines, without line ends
    bool utf16_ = false;
    bool crlf_ = true;
};

// One-call forms, as the Windows profile functions are used.
std::wstring getProfileString(const std::filesystem::path& file, std::wstring_view section,
                              std::wstring_view key, std::wstring_view def = {});
int getProfileInt(const std::filesystem::path& file, std::wstring_view section,
                  std::wstring_view key, int def);
// False when the file could not be written; the old file is then unchanged.
bool writeProfileString(const std::filesystem::path& file, std::wstring_view section,
                        std::wstring_view key, std::wstring_view value);

}  // namespace platform
