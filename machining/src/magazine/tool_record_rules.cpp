/*
 * Converts between the texts of the parameter fields and a TOOL_INFO record, and builds the texts
 * shown for tools and holders. The type number drives most of the rules: it decides what
 * RecordFromFields stores, which fields are enabled, and which label and angle list apply. The
 * functions keep no state, so they can be called in any order.
 */
#include "magazine/tool_record_rules.h"

#include <platform/text_number.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>
#include <initializer_list>

namespace magazine {
namespace {

bool OneOf(int type, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

double Number(const std::wstring& text) { return platform::textToDouble(text); }
std::wstring Text(double value) { return platform::fixedText(value, 3); }

}  // namespace

// "12abc" gives 12 and "abc" gives 0; values beyond int are held at its limits. errno is cleared
// first because wcstol sets it on overflow but never resets it. The comparisons with INT_MAX and
// INT_MIN matter where long is wider than int: there 3000000000 raises no ERANGE.
int LeadingInteger(const std::wstring& text) {
    errno = 0;
    const long value = std::wcstol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX) return value < 0 ? INT_MIN : INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

TOOL_INFO RecordFromFields(const ToolFields& fields) {
    TOOL_INFO record;
    record.T_L = Number(fields.length);
    record.T_W = Number(fields.width);
    record.T_D = Number(fields.diameter);
    record.T_INSERT_LENGTH = Number(fields.insertLength);
    // Must be read before the type rules below, which copy it into the insert length. With insert
    // length 10 and insert width 6, type 0 stores 6 for both, while type 2 keeps 10.
    record.T_INSERT_WIDTH = Number(fields.insertWidth);
    // A negative index, as a combo box gives for no choice, is stored as material 0.
    record.T_Material = static_cast<unsigned char>(std::max(fields.material, 0));
    record.T_Feed = Number(fields.feed);
    record.T_RPM = Number(fields.speed);
    record.T_NoseR = Number(fields.noseRadius);
    const int type = fields.type;
    record.T_TYPE = static_cast<unsigned char>(type);
    // Only these types have an insert of their own length.
    if (!OneOf(type, {2, 5, 9, 12})) record.T_INSERT_LENGTH = record.T_INSERT_WIDTH;
    record.T_INSERT_THICKNESS = Number(fields.thickness);
    // An empty angle list leaves the angle 0.
    if (!OneOf(type, {3, 6, 10, 14, 15, 16, 18}) && type != 7) record.T_INSERT_R = Number(fields.angle);
    // Type 4, for example, gets T_Horizontal 1 and ratio 1.35; type 0 gets 0.55 and keeps the
    // T_Horizontal of a new record.
    if (OneOf(type, {1, 4, 5, 6, 10, 13, 14, 15, 16, 17, 18})) {
        record.T_Horizontal = 1;
        record.T_PlaceRatio = 1.35;
    } else {
        record.T_PlaceRatio = 0.55;
    }
    record.T_TN = LeadingInteger(fields.toolNumber);
    return record;
}

// Types 0 to 18 each appear in exactly one group; any other number falls through to the struct's
// defaults, which enable every field.
FieldEnabling EnablingForType(int type) {
    auto make = [](bool length, bool width, bool diameter, bool insertLength, bool angle, bool nose) {
        return FieldEnabling{length, width, diameter, insertLength, angle, nose};
    };
    if (OneOf(type, {0, 1, 8, 11, 12})) return make(true, true, false, false, true, true);
    if (OneOf(type, {2, 5, 9})) return make(true, true, false, true, false, true);
    if (OneOf(type, {3, 6, 7})) return make(true, true, false, false, false, false);
    if (OneOf(type, {4, 13})) return make(true, false, true, false, true, false);
    if (OneOf(type, {10, 14, 15, 16, 17})) return make(true, false, true, false, false, false);
    if (type == 18) return make(false, false, false, false, false, false);
    return {};
}

const wchar_t* InsertWidthLabelKey(int type) { return type == 7 ? L"TOOLDLG_DIA" : L"TOOLDLG_INSTWID"; }

// The names must match the sections read in ReadToolListFile, since ToolListFile::Angles compares
// against the same text.
const wchar_t* AngleListSection(int type) { return OneOf(type, {4, 13}) ? L"DRILLTIPANGLE" : L"INSERTANGLE"; }

// EnablingForType turns every field off for type 18, so the length and diameter shown come from
// here rather than from typing.
TOOL_INFO EdgeFinderRecord() {
    TOOL_INFO record;
    record.T_L = 100.0;
    record.T_D = 8.0;
    record.T_TYPE = 18;
    return record;
}

// Measures are written with three decimals, so finer digits are lost when the texts are turned
// back into a record. The angle text stays empty here.
ToolFields FieldsFromRecord(const TOOL_INFO& record) {
    ToolFields fields;
    fields.type = record.T_TYPE;
    fields.material = record.T_Material;
    fields.toolNumber = std::to_wstring(record.T_TN);
    fields.length = Text(record.T_L);
    fields.width = Text(record.T_W);
    fields.diameter = Text(record.T_D);
    fields.insertLength = Text(record.T_INSERT_LENGTH);
    fields.insertWidth = Text(record.T_INSERT_WIDTH);
    fields.thickness = Text(record.T_INSERT_THICKNESS);
    fields.noseRadius = Text(record.T_NoseR);
    fields.feed = Text(record.T_Feed);
    fields.speed = Text(record.T_RPM);
    return fields;
}

int AngleEntryIndex(double degrees, const std::vector<std::wstring>& entries) {
    if (entries.empty()) return -1;
    // Out-of-range angles match no entry rather than overflow the conversion.
    if (!std::isfinite(degrees) || std::fabs(degrees) > 1e9) return 0;
    // The fraction is cut off, so 55.5 looks for an entry beginning with "55". Text after the
    // number does not matter, and the order of entries decides between several matches.
    const std::wstring prefix = std::to_wstring(static_cast<long long>(degrees));
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].starts_with(prefix)) return static_cast<int>(i);
    return 0;
}

std::vector<std::wstring> ToolRowTexts(const TOOL_INFO& record, int columns, const std::wstring& typeName,
                                       const std::vector<std::wstring>& materials) {
    std::vector<std::wstring> texts = {std::to_wstring(record.T_TN), typeName, Text(record.T_L), Text(record.T_W),
                                       Text(record.T_D)};
    if (columns <= 5) return texts;
    texts.push_back(Text(record.T_INSERT_LENGTH));
    texts.push_back(Text(record.T_INSERT_WIDTH));
    texts.push_back(Text(record.T_INSERT_THICKNESS));
    texts.push_back(Text(record.T_INSERT_R));
    texts.push_back(Text(record.T_NoseR));
    // A material index past the end of the list gives an empty cell, so the row still has its
    // eleven texts.
    texts.push_back(record.T_Material < materials.size() ? materials[record.T_Material] : std::wstring());
    return texts;
}

// With labels H and T, holder 0 carrying tool 12 gives command 6000 and a checked "H:1<-T:12"; an
// empty holder 2 gives 6002 and an unchecked "H:3". The command counts from 0, the text from 1.
HolderMenuEntry HolderEntry(int holder, int toolNumber, const std::wstring& holderLabel,
                            const std::wstring& toolLabel) {
    HolderMenuEntry entry;
    entry.command = kFirstHolderCommand + holder;
    entry.text = holderLabel + L":" + std::to_wstring(holder + 1);
    if (toolNumber >= 1) {
        entry.text += L"<-" + toolLabel + L":" + std::to_wstring(toolNumber);
        entry.checked = true;
    }
    return entry;
}

}  // namespace magazine
