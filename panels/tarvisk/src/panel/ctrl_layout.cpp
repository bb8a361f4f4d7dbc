/*
 * Builds the operator panel's dialog template from constant tables and hands the key and caption
 * tables out as spans, which stay valid for the whole run because the arrays are static. The key
 * table fixes the order of the keys, while three grids of ids fix where they stand. Registration
 * joins the two: it walks the key table, looks each id up in the grids and appends the item behind
 * the statics, picture keys and knob. An id must therefore appear in both places.
 */
#include "panel/ctrl_layout.h"

#include <panelframe/dialog_template.h>

#include <cstddef>
#include <iterator>
#include <utility>

namespace tarvisk::ctrl {

namespace {

using enum PictureFolder;
using enum KeyLook;

constexpr KeyRow kKeys[] = {
    {kEdit, "EDIT", "edit", Skin, Light},
    {kDnc, "DNC", "dnc", Skin, Light},
    {kAuto, "AUTO", "auto", Skin, Light},
    {kTurretCCW, "CCW", "tlccw", Pictures, Light},
    {kTurretCW, "CW", "tlcw", Pictures, Light},
    {kMdi, "MDI", "mdi", Skin, Light},
    {kPlus4, "+4", nullptr, None, Axis},
    {kMinusY, "-Y", nullptr, None, Axis},
    {kPlusZ, "+Z", nullptr, None, Axis},
    {kF0, "F0", "f0", Pictures, Light},
    {k25, "25%", "25p", Pictures, Light},
    {k50, "50%", "50p", Pictures, Light},
    {k100, "100%", "100p", Pictures, Light},
    {kHandle, "HANDLE", "hnd", Skin, Light},
    {kPlusX, "+X", nullptr, None, Axis},
    {kRapid, "RAPID", "rapid1", Pictures, Dark},
    {kMinusX, "-X", nullptr, None, Axis},
    {kCool, "Cool", "cool", Pictures, Light},
    {kSpindleDown, "-", nullptr, None, Light},
    {kSpindle100, "100%", "sp100", Pictures, Light},
    {kSpindleUp, "+", nullptr, None, Light},
    {kJog, "JOG", "jog", Skin, Light},
    {kMinus4, "-4", nullptr, None, Axis},
    {kPlusY, "+Y", nullptr, None, Axis},
    {kMinusZ, "-Z", nullptr, None, Axis},
    {kSpindleCW, "CW", "cw", Skin, Light},
    {kSpindleStop, "Stop", "stop", Skin, Light},
    {kSpindleCCW, "CCW", "ccw", Skin, Light},
    {kRef, "REF", "ref", Skin, Light},
    {kDryRun, "Dry\nRun", "dry", Skin, Light},
    {kSkip, "Skip", "skip", Skin, Light},
    {kSingleBlock, "Single\nBlock", "sbk", Skin, Light},
    {kOptionStop, "Option\nStop", "opt", Skin, Light},
    {kZLock, "Z\nLock", "zlock", Pictures, Light},
    {kMst, "MST", "mst", Skin, Light},
};
// A new key needs a higher kKeyCount and a cell in one of the grids below; this check notices only
// the first.
static_assert(std::size(kKeys) == kKeyCount);

constexpr StaticText kStatics[] = {
    {601, "EMERGENCE STOP"}, {602, "POWER ON"},    {603, "POWER OFF"}, {604, "PROGRAM"},
    {605, "CYCLE\nSTART"},   {606, "FEED\nHOLD"}, {607, "FEEDRATE"},
};

// Keys are 29 units wide. The middle holds the spindle keys above and three
// rows of seven (modes, switches, steps and turret) below, taller for their
// two-line captions under the picture; the jog keys stand round RAPID at the
// right, under the knob. The lamps are drawn by the panel in the free space
// above the rows.
constexpr int kKeyWidth = 29;
constexpr int kKeyHeight = 27;
constexpr int kRowKeyHeight = 32;

struct KeyPlace {
    int id, x, y, cy;
};
// Columns are 32 apart for keys 29 wide, which leaves gaps of 3. The last column ends at 312 + 29
// = 341, clear of the jog keys at 363; the last row ends at 169 + 32 = 201 of the dialog's 254.
constexpr int kColumn[] = {120, 152, 184, 216, 248, 280, 312};
constexpr int kRow[] = {92, 130, 169};
// The 0 marks an empty place, which works because no key has id 0.
constexpr int kRowKeys[3][7] = {
    {kEdit, kDnc, kAuto, kMdi, kHandle, kJog, kRef},
    {kSingleBlock, kSkip, kOptionStop, kDryRun, kMst, kZLock, kCool},
    {kF0, k25, k50, k100, 0, kTurretCCW, kTurretCW},
};
constexpr int kJogColumn[] = {363, 395, 427};
constexpr int kJogRow[] = {111, 140, 170};
constexpr int kJogKeys[3][3] = {{kPlus4, kPlusY, kPlusZ}, {kMinusX, kRapid, kPlusX}, {kMinusZ, kMinusY, kMinus4}};
constexpr int kSpindleColumn[] = {123, 155, 187};
constexpr int kSpindleRow[] = {12, 43};
constexpr int kSpindleKeys[2][3] = {{kSpindleCW, kSpindleStop, kSpindleCCW}, {kSpindleDown, kSpindle100, kSpindleUp}};

// Row and column are results: they hold the cell on success, but stand one past the end after a
// miss, so they may index the coordinate tables only when this returns true.
template <std::size_t Rows, std::size_t Columns>
bool FindIn(const int (&keys)[Rows][Columns], int id, std::size_t& row, std::size_t& column)
{
    for (row = 0; row < Rows; ++row)
        for (column = 0; column < Columns; ++column)
            if (keys[row][column] == id) return true;
    return false;
}

// Dry Run sits in row 1, column 3 of the first grid and so gets x 216, y 130 and height 32; RAPID
// is found in the jog grid at 395, 140 with height 27.
KeyPlace PlaceOf(int id)
{
    std::size_t row = 0, column = 0;
    if (FindIn(kRowKeys, id, row, column)) return {id, kColumn[column], kRow[row], kRowKeyHeight};
    if (FindIn(kJogKeys, id, row, column)) return {id, kJogColumn[column], kJogRow[row], kKeyHeight};
    if (FindIn(kSpindleKeys, id, row, column)) return {id, kSpindleColumn[column], kSpindleRow[row], kKeyHeight};
    // An id in none of the grids gets no size, so its key would be made but not be seen.
    return {id, 0, 0, 0};
}

}  // namespace

std::span<const KeyRow> KeyRows()
{
    return kKeys;
}

std::span<const StaticText> StaticTexts()
{
    return kStatics;
}

void RegisterPanelTemplate()
{
    // The static's initializer runs on the first call only, and a second thread arriving meanwhile
    // waits for it.
    static const bool registered = [] {
        panelframe::DialogTemplate t;
        t.id = 1002;
        t.cx = 498;
        t.cy = 254;
        t.face = L"MS Shell Dlg";
        t.pointSize = 8;
        // Statics, picture keys, knob and keys: the order the panel makes them in.
        const panelframe::DialogItemTemplate statics[] = {
            {601, 3, 5, 107, 11},  {602, 3, 52, 53, 11},  {603, 59, 52, 53, 11}, {604, 3, 92, 53, 11},
            {605, 3, 128, 53, 22}, {606, 59, 128, 53, 22}, {607, 371, 4, 80, 11},
        };
        // Compares the counts alone; the ids and their order have to be kept equal to kStatics by
        // hand.
        static_assert(std::size(statics) == std::size(kStatics));
        for (const auto& item : statics) t.items.push_back(item);
        const panelframe::DialogItemTemplate pictureKeys[] = {
            {kEmergencyStop, 41, 17, 32, 27}, {kPowerOn, 15, 64, 31, 22},  {kPowerOff, 70, 64, 31, 22},
            {kProgramProtect, 17, 105, 27, 17}, {kCycleStart, 15, 153, 31, 22}, {kFeedHold, 70, 153, 31, 22},
        };
        for (const auto& item : pictureKeys) t.items.push_back(item);
        t.items.push_back({kFeedKnob, 371, 16, 80, 68});
        for (const KeyRow& row : kKeys) {
            const KeyPlace place = PlaceOf(row.id);
            t.items.push_back({row.id, place.x, place.y, kKeyWidth, place.cy});
        }
        panelframe::RegisterDialogTemplate(std::move(t));
        return true;
    }();
    (void)registered;
}

}  // namespace tarvisk::ctrl
