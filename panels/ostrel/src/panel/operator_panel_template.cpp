/*
 * Keeps the layout of the first operator panel in one constant table and hands it out in two
 * forms. OperatorPanelControls gives the full rows to OstrelControl::CreateControls, which makes a
 * child for each, while RegisterOperatorPanelTemplate copies just ids and rectangles into a dialog
 * template. Both read the same array, so a row moved, added or removed changes the children and
 * the template together. OstrelControl::OnInitDialog registers the template before it makes the
 * children.
 */
#include "panel/operator_panel_template.h"

#include "panel/operator_panel_ids.h"

#include <panelframe/dialog_template.h>

#include <utility>

namespace ostrel {

namespace {

using enum PanelControlKind;
using namespace panel_id;

constexpr int kKeyWidth = 25;
constexpr int kKeyHeight = 22;
constexpr int kSmallWidth = 15;  // knobs and lamps until their pictures size them
constexpr int kSmallHeight = 13;
// Lamp captions are 17 units high, so one at 95 ends at 95 + 17 = 112, just where the lamp row
// starts; move the two values together.
constexpr int kLampY = 112;
constexpr int kLampCaptionY = 95;

// Rectangles have to stay inside the 433 by 178 units set below; the furthest edges are 394 + 36 =
// 430 across and 147 + 22 = 169 down. The kind decides which member of OstrelControl owns the
// child, and a Knob row whose id is not the mode, axis, rapid or feed knob lands in the spindle
// slot.
constexpr PanelControl kControls[] = {
    {kPowerOn, PictureButton, " ON", 397, 81, 24, 15},
    {kPowerOff, PictureButton, "OFF", 397, 114, 24, 15},
    {1113, Text, "CNC ON", 391, 72, 36, 8},
    {1115, Text, "CNC OFF", 391, 105, 36, 8},
    {kCycleStart, PictureButton, "", 10, 109, 24, 17},
    {1058, Text, "Cycle Start", 3, 99, 40, 8},
    {kCycleStop, PictureButton, "", 9, 147, 24, 16},
    {1059, Text, "Cycle Stop", 3, 137, 40, 8},
    {kEmergencyStop, PictureButton, "", 394, 19, 33, 21},
    {kProgramProtect, PictureButton, "", 399, 148, 24, 13},
    {1310, Text, "程序保护", 394, 137, 36, 8},

    {kModeKnob, Knob, "", 9, 20, kSmallWidth, kSmallHeight},
    {kAxisKnob, Knob, "", 89, 20, kSmallWidth, kSmallHeight},
    {kRapidKnob, Knob, "", 147, 20, kSmallWidth, kSmallHeight},
    {kFeedKnob, Knob, "", 206, 20, kSmallWidth, kSmallHeight},
    {kSpindleKnob, Knob, "", 306, 20, kSmallWidth, kSmallHeight},
    {1311, Text, "方式选择", 9, 7, 80, 8},
    {1312, Text, "轴选择", 89, 7, 58, 8},
    {1313, Text, "快速倍率", 147, 7, 58, 8},
    {1314, Text, "进给倍率", 206, 7, 100, 8},
    {1315, Text, "主轴倍率", 306, 7, 75, 8},

    {2227, Lamp, "", 67, kLampY, kSmallWidth, kSmallHeight},
    {2228, Lamp, "", 92, kLampY, kSmallWidth, kSmallHeight},
    {2229, Lamp, "", 117, kLampY, kSmallWidth, kSmallHeight},
    {2230, Lamp, "", 142, kLampY, kSmallWidth, kSmallHeight},
    {2231, Lamp, "", 239, kLampY, kSmallWidth, kSmallHeight},
    {2232, Lamp, "", 266, kLampY, kSmallWidth, kSmallHeight},
    {2233, Lamp, "", 293, kLampY, kSmallWidth, kSmallHeight},
    {2234, Lamp, "", 320, kLampY, kSmallWidth, kSmallHeight},
    {2235, Lamp, "", 347, kLampY, kSmallWidth, kSmallHeight},
    {1316, Text, "X轴\n零点", 59, kLampCaptionY, 24, 17},
    {1317, Text, "Y轴\n零点", 84, kLampCaptionY, 24, 17},
    {1318, Text, "Z轴\n零点", 109, kLampCaptionY, 24, 17},
    {1319, Text, "F轴\n零点", 134, kLampCaptionY, 24, 17},
    {1320, Text, "急停\n报警", 231, kLampCaptionY, 24, 17},
    {1321, Text, "超程\n报警", 258, kLampCaptionY, 24, 17},
    {1322, Text, "气压\n报警", 285, kLampCaptionY, 24, 17},
    {1323, Text, "润滑\n报警", 312, kLampCaptionY, 24, 17},
    {1324, Text, "刀具\n夹紧", 339, kLampCaptionY, 24, 17},

    {kSingleBlock, Key, "单段\n运行", 60, 121, kKeyWidth, kKeyHeight},
    {kDryRun, Key, "空\n运行", 88, 121, kKeyWidth, kKeyHeight},
    {kBlockSkip, Key, "选择\n跳跃", 115, 122, kKeyWidth, kKeyHeight},
    {kOptionalStop, Key, "选择\n停止", 142, 122, kKeyWidth, kKeyHeight},
    {kMachineLock, Key, "机器\n闭锁", 60, 147, kKeyWidth, kKeyHeight},
    {kZAxisLock, Key, "Z轴\n闭锁", 88, 147, kKeyWidth, kKeyHeight},
    {kMstLock, Key, "MST\n锁住", 115, 147, kKeyWidth, kKeyHeight},
    {kManualInsert, Key, "手动\n插入", 142, 147, kKeyWidth, kKeyHeight},
    {kSpindleCW, Key, "主轴\n正转", 184, 122, kKeyWidth, kKeyHeight},
    {kSpindleStop, Key, "主轴\n停止", 213, 122, kKeyWidth, kKeyHeight},
    {kSpindleCCW, Key, "主轴\n反转", 243, 122, kKeyWidth, kKeyHeight},
    {kJogPlus, Key, "轴+", 184, 147, kKeyWidth, kKeyHeight},
    {kJogMinus, Key, "轴-", 243, 147, kKeyWidth, kKeyHeight},
    {kCoolantOn, Key, "冷却\n开", 293, 122, kKeyWidth, kKeyHeight},
    {kCoolantOff, Key, "冷却\n关", 293, 147, kKeyWidth, kKeyHeight},
    {kAirBlow, Key, "吹气", 321, 122, kKeyWidth, kKeyHeight},
    {kToolChange, Key, "装刀", 321, 147, kKeyWidth, kKeyHeight},
    {kK1, Key, "K1", 349, 122, kKeyWidth, kKeyHeight},
    {kK2, Key, "K2", 349, 147, kKeyWidth, kKeyHeight},
};

}  // namespace

// The array has static storage, so the span and its caption pointers stay valid for the whole run.
std::span<const PanelControl> OperatorPanelControls()
{
    return kControls;
}

void RegisterOperatorPanelTemplate()
{
    // The initialiser of a local static runs on the first call and is skipped afterwards, which is
    // what makes repeated calls harmless.
    static const bool registered = [] {
        panelframe::DialogTemplate t;
        // Has to equal OstrelControl::kTemplateId, which the panel's constructor passes to its
        // base.
        t.id = 139;
        t.cx = 433;
        t.cy = 178;
        t.face = L"Microsoft Sans Serif";
        t.pointSize = 8;
        // Kind and caption stay behind: the panel sets those itself when it makes the children.
        for (const PanelControl& control : kControls)
            t.items.push_back({control.id, control.x, control.y, control.cx, control.cy});
        panelframe::RegisterDialogTemplate(std::move(t));
        return true;
    }();
    (void)registered;
}

}  // namespace ostrel
