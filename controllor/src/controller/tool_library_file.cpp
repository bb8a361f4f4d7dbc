/*
 * Turns tool records into the text keys of a profile and back, along with the tool count and the
 * type names. The functions work on an IniFile the caller passes in and keep no state of their
 * own; none of them saves the file, so that step is the caller's. Reading and writing both get
 * their section from the same 1-based position. The stored count and the sections are independent,
 * so code that adds or removes a section must write the count as well.
 */
#include "controller/tool_library_file.h"

#include "controller/numbered_name.h"

#include <algorithm>
#include <cwchar>
#include <string_view>

namespace {

constexpr std::wstring_view kCountSection = L"TOOLNumbers";
constexpr std::size_t kMaxValueLength = 259;



// Rounds to three decimals, so a record read back can differ from the one in memory: 12.34567 is
// stored as "12.346" and 0.0004 as "0.000".
std::wstring Real(double value)
{
    wchar_t text[64] = {};
    std::swprintf(text, 64, L"%0.3lf", value);
    return text;
}

std::wstring Value(const platform::IniFile& file, const std::wstring& section, const wchar_t* key)
{
    std::wstring value = file.string(section, key);
    if (value.size() > kMaxValueLength)
        value.resize(kMaxValueLength);
    return value;
}

// Parsing stops at the first character that is not a digit, so "12abc" gives 12, and text with no
// leading number gives 0.
int IntegerOf(const std::wstring& text)
{
    const long long value = std::wcstoll(text.c_str(), nullptr, 10);
    return static_cast<int>(value);
}

}  // namespace

std::wstring ToolSectionName(int oneBasedPosition)
{
    return L"TOOL_INFO" + std::to_wstring(oneBasedPosition);
}

int ReadToolCount(const platform::IniFile& file)
{
    return IntegerOf(file.string(kCountSection, L"Count"));
}

int ToolSectionCount(const platform::IniFile& file)
{
    const std::vector<std::wstring> sections = file.sections();
    // Counts matching names without looking for gaps: TOOL_INFO1 and TOOL_INFO3 alone give 2.
    return static_cast<int>(std::count_if(sections.begin(), sections.end(), [](const std::wstring& name) {
        return NumberAfterPrefix(name, L"TOOL_INFO").has_value();
    }));
}

void WriteToolCount(platform::IniFile& file, int count)
{
    file.setValue(kCountSection, L"Count", std::to_wstring(count));
}

TOOL_INFO ReadToolRecord(const platform::IniFile& file, int oneBasedPosition)
{
    const std::wstring section = ToolSectionName(oneBasedPosition);
    TOOL_INFO r;
    auto real = [&](const wchar_t* key) { return std::wcstod(Value(file, section, key).c_str(), nullptr); };
    // The cast keeps the low eight bits, so a stored 300 reads as 44.
    auto byte = [&](const wchar_t* key) { return static_cast<unsigned char>(IntegerOf(Value(file, section, key))); };
    r.T_TN = IntegerOf(Value(file, section, L"T_TN"));
    r.T_D = real(L"T_D");
    r.T_L = real(L"T_L");
    r.T_W = real(L"T_W");
    r.T_INSERT_WIDTH = real(L"T_INSERT_WIDTH");
    r.T_INSERT_LENGTH = real(L"T_INSERT_LENGTH");
    r.T_INSERT_R = real(L"T_INSERT_R");
    r.T_INSERT_THICKNESS = real(L"T_INSERT_THICKNESS");
    r.T_TYPE = byte(L"T_TYPE");
    r.T_INSERTTYPE = byte(L"T_INSERTTYPE");
    r.T_SN = byte(L"T_SN");
    // A flag: every number but 1 reads as 0.
    r.T_Horizontal = IntegerOf(Value(file, section, L"T_Horizontal")) == 1 ? 1 : 0;
    r.T_PlaceRatio = real(L"T_PlaceRatio");
    r.T_Material = byte(L"T_Material");
    r.T_NoseR = real(L"T_NoseR");
    r.T_Feed = real(L"T_Feed");
    r.T_RPM = real(L"T_RPM");
    return r;
}

void WriteToolRecord(platform::IniFile& file, int oneBasedPosition, const TOOL_INFO& r, bool emptyFirst)
{
    const std::wstring section = ToolSectionName(oneBasedPosition);
    // Without emptyFirst, keys of the section other than those set below stay as they are.
    if (emptyFirst) {
        for (const std::wstring& key : file.keys(section))
            file.removeKey(section, key);
    }
    auto integer = [&](const wchar_t* key, int value) { file.setValue(section, key, std::to_wstring(value)); };
    auto real = [&](const wchar_t* key, double value) { file.setValue(section, key, Real(value)); };
    integer(L"T_TN", r.T_TN);
    real(L"T_D", r.T_D);
    real(L"T_L", r.T_L);
    real(L"T_W", r.T_W);
    real(L"T_INSERT_WIDTH", r.T_INSERT_WIDTH);
    real(L"T_INSERT_LENGTH", r.T_INSERT_LENGTH);
    real(L"T_INSERT_R", r.T_INSERT_R);
    real(L"T_INSERT_THICKNESS", r.T_INSERT_THICKNESS);
    integer(L"T_TYPE", r.T_TYPE);
    integer(L"T_INSERTTYPE", r.T_INSERTTYPE);
    integer(L"T_SN", r.T_SN);
    integer(L"T_Horizontal", r.T_Horizontal);
    real(L"T_PlaceRatio", r.T_PlaceRatio);
    integer(L"T_Material", r.T_Material);
    real(L"T_NoseR", r.T_NoseR);
    real(L"T_Feed", r.T_Feed);
    real(L"T_RPM", r.T_RPM);
}

std::vector<std::wstring> ReadToolTypeNames(const platform::IniFile& file, unsigned char language)
{
    const std::wstring section = L"TOOLTYPE" + std::to_wstring(language);
    // Names are keyed by their type code, so the codes between them have no
    // key; a type code is a byte, which bounds a damaged count.
    constexpr long long kTypeCodes = 256;
    const int count = static_cast<int>(std::clamp<long long>(IntegerOf(file.string(section, L"Count")), 0, kTypeCodes));
    std::vector<std::wstring> names;
    // An entry is pushed for every code, named or not, so that names[i] remains the name of type
    // code i. A Count of 3 reads Type0 to Type2.
    for (int i = 0; i < count; ++i)
        names.push_back(file.string(section, L"Type" + std::to_wstring(i)));
    return names;
}
