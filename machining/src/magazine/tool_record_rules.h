#pragma once
// The tool magazine dialog's rules, kept apart from its widgets: turning the
// field texts into a tool record and back, which fields a tool type uses,
// and the texts of the list rows and the holder menu.
#include <controllor/tool_info.h>

#include <string>
#include <vector>

namespace magazine {

// The parameter fields as the user left them.
struct ToolFields {
    int type = 0;          // item data of the chosen type entry
    int material = 0;      // index chosen in the material list
    std::wstring angle;    // text of the chosen angle entry; empty when none
    std::wstring toolNumber;
    std::wstring length;
    std::wstring width;
    std::wstring diameter;
    std::wstring insertLength;
    std::wstring insertWidth;
    std::wstring thickness;
    std::wstring noseRadius;
    std::wstring feed;
    std::wstring speed;
};

// A record filled from the fields (a cleared record first, then the type's
// rules for insert length, angle, lay and place ratio).
TOOL_INFO RecordFromFields(const ToolFields& fields);

// Which fields a type uses.
struct FieldEnabling {
    bool length = true;
    bool width = true;  // also the insert width and the thickness
    bool diameter = true;
    bool insertLength = true;
    bool angle = true;
    bool noseRadius = true;
};
FieldEnabling EnablingForType(int type);

// The language key of the insert width's label.
const wchar_t* InsertWidthLabelKey(int type);
// The tool list file section the angle list is filled from.
const wchar_t* AngleListSection(int type);

// The record the fields show after the edge finder type (18) is chosen.
TOOL_INFO EdgeFinderRecord();

// The texts the fields show for a record (type, material and angle are
// chosen separately: see AngleEntryIndex).
ToolFields FieldsFromRecord(const TOOL_INFO& record);
// The angle entry to choose for an angle in degrees: the first whose text
// begins with the truncated angle, else the first; -1 for an empty list.
int AngleEntryIndex(double degrees, const std::vector<std::wstring>& entries);

// The texts of a tool list row: columns 0-4, and 5-10 when the list has
// more than five columns.
std::vector<std::wstring> ToolRowTexts(const TOOL_INFO& record, int columns, const std::wstring& typeName,
                                       const std::vector<std::wstring>& materials);

// One entry of the holder menu.
struct HolderMenuEntry {
    int command = 0;
    std::wstring text;
    bool checked = false;
};
constexpr int kFirstHolderCommand = 6000;
// holderLabel and toolLabel are the language texts of the holder and tool
// number; toolNumber is the holder's tool (below 1: empty).
HolderMenuEntry HolderEntry(int holder, int toolNumber, const std::wstring& holderLabel,
                            const std::wstring& toolLabel);

// The leading integer of a text as the C runtime reads it, 0 when none.
int LeadingInteger(const std::wstring& text);

}  // namespace magazine
