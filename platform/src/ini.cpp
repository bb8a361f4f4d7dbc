/*
 * Reads and edits an INI file as a list of raw text lines, so comments, blank lines and unknown
 * lines survive a rewrite. load splits the decoded text into lines_, and lookups and edits parse
 * those lines again on demand; no index is kept beside them. A lookup finds the section block
 * first, then the key inside it, comparing names without regard to case. Edits change lines_ only,
 * until save or saveAs joins them with the line end and encoding noted at load. The free functions
 * at the end load the file anew on each call.
 */
#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/paths.h>
#include <platform/text_number.h>

#include "case_fold.h"

#include <mutex>
#include <unordered_set>

namespace platform {

namespace {

// '\n' is left out because lines are already split at it. '\r' is in, so one left over in a file
// with mixed line ends vanishes when the line is parsed.
constexpr std::wstring_view kBlanks = L" \t\r\v\f";

// The result is a view into the caller's text, which must outlive it. Text made only of blanks
// gives an empty view.
std::wstring_view trim(std::wstring_view text)
{
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::wstring_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

enum class LineKind { Blank, Comment, Section, Key, Other };

// The views point into the parsed line and go stale once that line is changed or moved.
struct ParsedLine {
    LineKind kind = LineKind::Blank;
    std::wstring_view name;   // section or key name, trimmed
    std::wstring_view value;  // key value, trimmed
};

// A value wrapped in one pair of double quotes loses them.
std::wstring_view unquoted(std::wstring_view text)
{
    // The size check keeps a lone quote, which is both front and back, from counting as a pair.
    if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"')
        text = text.substr(1, text.size() - 2);
    return text;
}

ParsedLine parseLine(std::wstring_view line)
{
    const std::wstring_view text = trim(line);
    if (text.empty())
        return {};
    if (text.front() == L';')
        return {LineKind::Comment, {}, {}};
    // Text after the ']' is ignored, and without a ']' the rest of the line is the name: "[ Main ]
    // x" and "[Main" both give Main.
    if (text.front() == L'[') {
        const std::size_t close = text.find(L']', 1);
        const std::wstring_view inner = close == std::wstring_view::npos ? text.substr(1) : text.substr(1, close - 1);
        return {LineKind::Section, trim(inner), {}};
    }
    // The first '=' splits the line, so "a=b=c" gives name a and value b=c. A ';' after the '=' is
    // part of the value, not a comment.
    const std::size_t equals = text.find(L'=');
    if (equals == std::wstring_view::npos)
        return {LineKind::Other, {}, {}};
    return {LineKind::Key, trim(text.substr(0, equals)), trim(text.substr(equals + 1))};
}

// Lines [header + 1, end) belong to the section whose header line is header.
struct SectionBlock {
    std::size_t header;
    std::size_t end;
};

// The first section with the name wins; a later one with the same name is not searched. The result
// holds indexes, which are valid only until lines are inserted or erased.
std::optional<SectionBlock> findSection(const std::vector<std::wstring>& lines, std::wstring_view section)
{
    const std::wstring_view wanted = trim(section);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine parsed = parseLine(lines[i]);
        if (parsed.kind != LineKind::Section || !detail::equalsIgnoringCase(parsed.name, wanted))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && parseLine(lines[end]).kind != LineKind::Section)
            ++end;
        return SectionBlock{i, end};
    }
    return std::nullopt;
}

// When a key is repeated in the block, its first line is the one found.
std::optional<std::size_t> findKey(const std::vector<std::wstring>& lines, const SectionBlock& block,
                                   std::wstring_view key)
{
    const std::wstring_view wanted = trim(key);
    for (std::size_t i = block.header + 1; i < block.end; ++i) {
        const ParsedLine parsed = parseLine(lines[i]);
        if (parsed.kind == LineKind::Key && detail::equalsIgnoringCase(parsed.name, wanted))
            return i;
    }
    return std::nullopt;
}

// A line break inside a name or value would split its line and could plant
// other keys in the file; it is written as a space instead.
std::wstring singleLine(std::wstring_view text)
{
    std::wstring line(text);
    for (wchar_t& c : line)
        if (c == L'\r' || c == L'\n')
            c = L' ';
    return line;
}

// Reads the leading number and ignores what follows it: " 12abc" gives 12, "-0x1F" gives -31, and
// text without a number gives 0.
int parseProfileInt(std::wstring_view text)
{
    std::size_t i = 0;
    while (i < text.size() && kBlanks.find(text[i]) != std::wstring_view::npos)
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    // Unsigned arithmetic: an out-of-range number wraps instead of being undefined.
    unsigned result = 0;
    if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        for (i += 2; i < text.size(); ++i) {
            const std::optional<unsigned> digit = hexDigitValue(text[i]);
            if (!digit) break;
            result = result * 16 + *digit;
        }
    } else {
        for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i)
            result = result * 10 + static_cast<unsigned>(text[i] - L'0');
    }
    // Negating as unsigned also covers the lowest int: "-2147483648" comes out right, though its
    // digits alone do not fit an int.
    return static_cast<int>(negative ? 0u - result : result);
}

}  // namespace

// The result of load is dropped: a file that cannot be read leaves no lines, so lookups return
// their defaults.
IniFile::IniFile(const std::filesystem::path& path)
{
    load(path);
}

bool IniFile::load(const std::filesystem::path& path)
{
    // The path is kept even when reading fails, so a file that does not exist yet can be filled
    // with setValue and then saved.
    path_ = path;
    lines_.clear();
    utf16_ = false;
    crlf_ = true;
    const std::optional<std::string> bytes = readFileBytes(path);
    if (!bytes)
        return false;
    std::wstring text;
    // The bytes FF FE at the start select UTF-16LE; without them the file is read as ANSI text.
    // utf16_ makes saveAs write the same kind.
    if (bytes->starts_with("\xFF\xFE")) {
        utf16_ = true;
        text = utf16leToWide(*bytes);
    } else {
        text = decodeAnsiText(*bytes);
    }
    // The first line break decides for the whole file. Without one, crlf_ stays true.
    const std::size_t firstBreak = text.find(L'\n');
    if (firstBreak != std::wstring::npos)
        crlf_ = firstBreak > 0 && text[firstBreak - 1] == L'\r';
    // Split at every '\n'; a file that ends with a line break leaves an empty
    // last element, so that joining the lines gives the same text again.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(L'\n', start);
        std::wstring_view line = std::wstring_view(text).substr(start, end == std::wstring::npos ? end : end - start);
        // The '\r' is dropped only where saveAs will put it back. In a file with plain '\n' ends,
        // a stray '\r' stays in its line.
        if (crlf_ && end != std::wstring::npos && line.ends_with(L'\r'))
            line.remove_suffix(1);
        lines_.emplace_back(line);
        if (end == std::wstring::npos)
            break;
        start = end + 1;
    }
    return true;
}

// Accepts a file that loads or one that does not exist. One that exists but cannot be read is
// refused, because saving would replace its contents with just the new lines.
bool IniFile::loadForRewrite(const std::filesystem::path& path)
{
    if (load(path))
        return true;
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is missing counts as
    // existing. An error other than "not found" leaves the question open and also refuses.
    const bool exists = fs::exists(fs::symlink_status(path, ec));
    return !exists && (!ec || ec == std::errc::no_such_file_or_directory);
}

bool IniFile::save() const
{
    return !path_.empty() && saveAs(path_);
}

bool IniFile::saveAs(const std::filesystem::path& path) const
{
    const std::wstring_view lineEnd = crlf_ ? L"\r\n" : L"\n";
    std::wstring text;
    // The line end goes between lines, not after the last: "[a]", "x=1" and an empty element
    // become "[a]\r\nx=1\r\n".
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += lineEnd;
        text += lines_[i];
    }
    return replaceFileAtomically(path, utf16_ ? wideToUtf16le(text, true) : encodeAnsiText(text));
}

// A key with nothing after its '=' gives an empty string, not nullopt, so callers' defaults apply
// only when the key or section is absent.
std::optional<std::wstring> IniFile::value(std::wstring_view section, std::wstring_view key) const
{
    const auto block = findSection(lines_, section);
    if (!block)
        return std::nullopt;
    const auto line = findKey(lines_, *block, key);
    if (!line)
        return std::nullopt;
    return std::wstring(unquoted(parseLine(lines_[*line]).value));
}

std::wstring IniFile::string(std::wstring_view section, std::wstring_view key, std::wstring_view def) const
{
    auto found = value(section, key);
    return found ? std::move(*found) : std::wstring(def);
}

// def stands in for a missing key only; a key whose value is not a number gives 0.
int IniFile::integer(std::wstring_view section, std::wstring_view key, int def) const
{
    const auto found = value(section, key);
    return found ? parseProfileInt(*found) : def;
}

void IniFile::setValue(std::wstring_view section, std::wstring_view key, std::wstring_view value)
{
    const std::wstring sectionName = singleLine(trim(section));
    const std::wstring keyName = singleLine(trim(key));
    const std::wstring newValue = singleLine(value);

    // The lines after the last one keep the file's final line break.
    auto endOfFile = [this] {
        // Returns the index of the empty last element, adding one if needed. With "[a]", "x=1" and
        // "" it returns 2, so new lines go in before the final break.
        if (lines_.empty() || !lines_.back().empty())
            lines_.emplace_back();
        return lines_.size() - 1;
    };

    const auto block = findSection(lines_, sectionName);
    if (!block) {
        // Computed before begin() is taken, since endOfFile may grow the vector and invalidate
        // iterators.
        const std::size_t at = endOfFile();
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                      {L"[" + sectionName + L"]", keyName + L"=" + newValue});
        return;
    }
    if (const auto line = findKey(lines_, *block, keyName)) {
        // Keep the key's own spelling and the spacing around '='.
        std::wstring& text = lines_[*line];
        // findKey matched this line, so it has an '='. "Speed = 10" set to 20 becomes "Speed =
        // 20"; everything from the old value to the line's end is replaced.
        const std::size_t equals = text.find(L'=');
        std::size_t valueStart = text.find_first_not_of(L" \t", equals + 1);
        if (valueStart == std::wstring::npos)
            valueStart = text.size();
        text = text.substr(0, valueStart) + newValue;
        return;
    }
    // A new key goes after the section's last key, which leaves blank lines and comments before
    // the next header below it. In a section without keys it goes right under the header.
    std::size_t at = block->header + 1;
    for (std::size_t i = block->header + 1; i < block->end; ++i)
        if (parseLine(lines_[i]).kind == LineKind::Key)
            at = i + 1;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), keyName + L"=" + newValue);
}

// Erases the first matching line, the one value reads. A missing section or key changes nothing.
void IniFile::removeKey(std::wstring_view section, std::wstring_view key)
{
    const auto block = findSection(lines_, section);
    if (!block)
        return;
    if (const auto line = findKey(lines_, *block, key))
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*line));
}

namespace {

// Names are listed once, in the spelling of their first appearance.
void appendUnlessListed(std::vector<std::wstring>& names, std::wstring_view name)
{
    for (const auto& listed : names)
        if (detail::equalsIgnoringCase(listed, name))
            return;
    names.emplace_back(name);
}

}  // namespace

std::vector<std::wstring> IniFile::sections() const
{
    std::vector<std::wstring> names;
    for (const auto& line : lines_) {
        const ParsedLine parsed = parseLine(line);
        if (parsed.kind != LineKind::Section)
            continue;
        appendUnlessListed(names, parsed.name);
    }
    return names;
}

std::vector<std::wstring> IniFile::keys(std::wstring_view section) const
{
    std::vector<std::wstring> names;
    const auto block = findSection(lines_, section);
    if (!block)
        return names;
    for (std::size_t i = block->header + 1; i < block->end; ++i) {
        const ParsedLine parsed = parseLine(lines_[i]);
        if (parsed.kind != LineKind::Key)
            continue;
        appendUnlessListed(names, parsed.name);
    }
    return names;
}

std::vector<std::pair<std::wstring, std::wstring>> IniFile::entries(std::wstring_view section) const
{
    std::vector<std::pair<std::wstring, std::wstring>> listed;
    const auto block = findSection(lines_, section);
    if (!block)
        return listed;
    // Holds case-folded names, so a repeated key is listed once, with the value of its first line,
    // as value would return it.
    std::unordered_set<std::wstring> seen;
    for (std::size_t i = block->header + 1; i < block->end; ++i) {
        const ParsedLine parsed = parseLine(lines_[i]);
        if (parsed.kind != LineKind::Key || !seen.insert(detail::foldCase(parsed.name)).second)
            continue;
        listed.emplace_back(parsed.name, unquoted(parsed.value));
    }
    return listed;
}

std::wstring getProfileString(const std::filesystem::path& file, std::wstring_view section, std::wstring_view key,
                              std::wstring_view def)
{
    return IniFile(file).string(section, key, def);
}

int getProfileInt(const std::filesystem::path& file, std::wstring_view section, std::wstring_view key, int def)
{
    return IniFile(file).integer(section, key, def);
}

bool writeProfileString(const std::filesystem::path& file, std::wstring_view section, std::wstring_view key,
                        std::wstring_view value)
{
    // One writer at a time within the process, so that two threads updating
    // different keys of one file do not lose each other's change.
    static std::mutex writeMutex;
    // Held from load to save, since the change is made to the text just read. One mutex serves all
    // files.
    std::lock_guard lock(writeMutex);
    IniFile ini;
    if (!ini.loadForRewrite(file))
        return false;
    ini.setValue(section, key, value);
    return ini.save();
}

}  // namespace platform
