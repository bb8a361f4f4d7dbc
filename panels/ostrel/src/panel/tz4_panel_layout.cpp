/*
 * Describes the panel's keys in one constant table and builds the dialog template from it. The
 * table supplies ids, captions, skins and styles to callers, while positions are computed from the
 * id alone when the template is registered. Ids must therefore stay consecutive from kFirstKey,
 * since a gap or a renumbered key would shift its place in the grid. Sizes and positions are
 * dialog units, not pixels.
 */
#include "panel/tz4_panel_layout.h"

#include <panelframe/dialog_template.h>

#include <algorithm>
#include <utility>

namespace ostrel::tz4 {

namespace {

using enum KeyStyle;

// A null skin means the key has no picture file. A line break in a caption splits it over two
// lines on the key.
constexpr KeyRow kKeys[] = {
    {2068, "AUTO", "auto", Default},
    {2069, "EDIT", "edit", Default},
    {2070, "MDI", "mdi", Default},
    {2071, "DNC", "dnc", Default},
    {2072, "TEACH", "teach", Default},
    {2073, "INC", "inc", Default},
    {2074, "HANDLE", "hnd", Default},
    {2075, "REF", "ref", Default},
    {2076, "JOG", "jog", Default},
    {2077, "SINGLE\nBLOCK", "sbk", Default},
    {2078, "BLOCK\nSKIP", "skip", Default},
    {2079, "PRG\nSTOP", "prg", Red},
    {2080, "OPT\nSTOP", "opt", Red},
    {2081, "M.S.T\nLOCK", "mst", Default},
    {2082, "XI\nINC", nullptr, Increment},
    {2083, "+A", nullptr, Axis},
    {2084, "+Z", nullptr, Axis},
    {2085, "-Y", nullptr, Axis},
    {2086, "DRY\nRUN", "dry", Default},
    {2087, "RESTART", "restart", Default},
    {2088, "COOL", "cool", Default},
    {2089, "LUB", "lub", Default},
    {2090, "TOOL", "tool", Default},
    {2091, "X10\nINC", nullptr, Increment},
    {2092, "+X", nullptr, Axis},
    {2093, "RAPID", "rapid", Rapid},
    {2094, "-X", nullptr, Axis},
    {2095, "K1", nullptr, Increment},
    {2096, "K2", nullptr, Increment},
    {2097, "K3", nullptr, Increment},
    {2098, "K4", nullptr, Increment},
    {2099, "K5", nullptr, Increment},
    {2100, "X100\nINC", nullptr, Increment},
    {2101, "+Y", nullptr, Axis},
    {2102, "-Z", nullptr, Axis},
    {2103, "-A", nullptr, Axis},
    {2104, "", "reset", Reset},
    {2105, "CYCLE\nSTOP", "cycstop", Red},
    {2106, "CYCLE\nSTART", "cycstart", Green},
    {2107, "K6", nullptr, Increment},
    {2108, "K7", nullptr, Increment},
    {2109, "X1000\nINC", nullptr, Increment},
    {2110, "SPDL\nCW", "cw", Green},
    {2111, "SPDL\nSTOP", "stop", Red},
    {2112, "SPDL\nCCW", "ccw", Green},
};
// Stops the build when a row is added or removed without moving kLastKey. It checks the count
// only, not the order of the ids.
static_assert(std::size(kKeys) == kKeyCount);

constexpr int kKeyWidth = 26;
constexpr int kKeyHeight = 22;
// Five rows of kColumns keys give exactly the 45 places the table needs; a further key would index
// past this array.
constexpr int kRowY[] = {48, 72, 96, 120, 144};
constexpr int kColumnX = 88;
constexpr int kColumnStep = 27;
constexpr int kColumns = 9;

// Keys hidden at the top edge until a milling machine places them.
struct HiddenKey {
    int id, x;
};
// These are the four corners of the block around RAPID, which leaves a plain cross of X and Z
// keys.
constexpr HiddenKey kHidden[] = {{kAPlus, 242}, {kYMinus, 314}, {kYPlus, 283}, {kAMinus, 208}};

}  // namespace

std::span<const KeyRow> KeyRows()
{
    // The span points into the constant array, so it stays valid for the whole run.
    return kKeys;
}

// Returns null for ids that are not skinned keys, such as the picture keys, lamps and knobs.
const KeyRow* FindKeyRow(int id)
{
    const auto found = std::find_if(std::begin(kKeys), std::end(kKeys), [id](const KeyRow& row) { return row.id == id; });
    return found != std::end(kKeys) ? found : nullptr;
}

void RegisterTz4Template()
{
    // Initialising a local static runs the lambda on the first call only, even if several threads
    // arrive together.
    static const bool registered = [] {
        panelframe::DialogTemplate t;
        t.id = 138;
        t.cx = 430;
        t.cy = 186;
        t.face = L"Microsoft Sans Serif";
        t.pointSize = 8;
        t.items.push_back({kEmergencyStop, 19, 12, 32, 17});
        constexpr int pictureKeys[][3] = {{kPowerOff, 8, 75},     {kPowerOn, 50, 75},          {kProgramLock, 11, 105},
                                          {kDriveLock, 52, 105},  {kCycleStopButton, 8, 138}, {kCycleStartButton, 50, 137}};
        for (const auto& key : pictureKeys) t.items.push_back({key[0], key[1], key[2], 27, 17});
        // Lamps stand 30 units apart in id order: the X reference lamp, 2062, lands at 96 + 30 * 4
        // = 216.
        for (int lamp = kFirstLamp; lamp <= kLastLamp; ++lamp)
            t.items.push_back({lamp, 96 + 30 * (lamp - kFirstLamp), 22, 15, 13});
        t.items.push_back({kSpindleKnob, 337, 19, 87, 63});
        t.items.push_back({kFeedKnob, 337, 102, 80, 68});
        // Nine keys a row in id order; the axis keys and RAPID make a three by
        // three block at the right of the middle rows. Four axis keys wait
        // hidden at the top edge until a milling machine places them.
        for (const KeyRow& row : kKeys) {
            const auto hidden = std::find_if(std::begin(kHidden), std::end(kHidden),
                                             [&](const HiddenKey& h) { return h.id == row.id; });
            if (hidden != std::end(kHidden)) {
                t.items.push_back({row.id, hidden->x, 0, kKeyWidth, kKeyHeight});
                continue;
            }
            // RAPID, 2093, has slot 25: column 25 % 9 = 7 gives x = 88 + 27 * 7 = 277, and row 25
            // / 9 = 2 gives y = 96. Hidden keys still use up their slots, so their grid places
            // stay empty and no later key moves up.
            const int slot = row.id - kFirstKey;
            t.items.push_back({row.id, kColumnX + kColumnStep * (slot % kColumns), kRowY[slot / kColumns],
                               kKeyWidth, kKeyHeight});
        }
        panelframe::RegisterDialogTemplate(std::move(t));
        return true;
    }();
    (void)registered;
}

}  // namespace ostrel::tz4
