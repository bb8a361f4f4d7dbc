/*
 * Builds one list of the window's controls, each with its place, kind and caption, and keeps it
 * for the life of the program. The window's constructor has the places registered as a dialog
 * template, and CreateChildren later walks the same list to make the widgets, so both agree on ids
 * and order. The key buttons must stay in ascending id order from 510, because their captions and
 * the window's key table are both indexed by the id's distance from the first key.
 */
#include "system/system_template.h"

#include "system/welmarc_ids.h"

namespace welmarc {
namespace {

// Key captions of 510 to 603 in id order; the arrows have pictures instead.
constexpr const char* kKeyCaptions[kKeyCount] = {
    "A\nX", "B\nY", "C\nZ", "E\nG", "Esc", "D\nM", "H\nS", "R\nT", "Q\nF", "Tab",  // 510-519
    "U\nI", "V\nJ", "W\nK", "L\nP", "O\nN", "\"\n1", ";\n2", ":\n3", "\\\n4", "%",  // 520-529
    "#\n5", "^\n6", "[\n7", "]\n8", "SP", "*\n9", "/\n0", "=\n-", "+\n.", "BS",  // 530-539
    "PgUp", "", "PgDn", "Alt", "Upper", "", "", "", "Del", "Enter",  // 540-549
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10",  // 550-559
    "自动", "单段", "手动", "增量", "回零", "空运行", "\nX 1", "\nX 100", "\nX 10", "\nX 1000",  // 560-569
    "超程\n解除", "Z轴\n锁住", "", "机床\n锁住", "", "冷却\n开停", "换刀\n允许", "刀具\n松紧", "主轴\n定向",
    "主轴\n冲动",  // 570-579
    "主轴\n制动", "主轴\n正转", "主轴\n停止", "主轴\n反转", "-", "100%", "+", "-", "100%", "+",  // 580-589
    "-", "100%", "+", "+4TH", "-  Y", "+ Z", "快进", "+ X", "- X", "-4TH",  // 590-599
    "+ Y", "- Z", "循环\n启动", "进给\n保持"};  // 600-603

// Keys are laid out by column and row from a running index. Keypad key 7 is in column 2 of row 1,
// at x = 296 + 2 * 28 = 352 and y = 14 + 21 = 35. Machine key 12 has id 572 and is in column 1 of
// row 1, at x = 40 and y = 314.
std::vector<TemplateItem> BuildItems()
{
    std::vector<TemplateItem> items;
    // The caption is found by the id's distance from 510: id 550 reads entry 40, "F1". An id
    // outside 510 to 603 would read outside the table.
    const auto key = [&](int id, int x, int y, int cx, int cy) {
        items.push_back({{id, x, y, cx, cy}, ItemKind::Key, kKeyCaptions[id - kFirstKey]});
    };
    // The MDI keypad right of the screen: 40 keys, five to a row.
    for (int i = 0; i < 40; ++i) key(kFirstKey + i, 296 + (i % 5) * 28, 14 + (i / 5) * 21, 26, 19);
    // The soft keys right under the soft-key bar.
    for (int i = 0; i < 10; ++i) key(kSoftKeyF1 + i, 12 + i * 28, 274, 26, 12);
    // The machine keys in four rows under the screen, eleven to a row.
    for (int i = 0; i < 44; ++i) key(560 + i, 12 + (i % 11) * 28, 290 + (i / 11) * 24, 26, 22);
    items.push_back({{kEmergencyButton, 330, 300, 48, 48}, ItemKind::BitmapButton, ""});
    // A picture button does not draw this caption as text; CreateChildren turns it into the object
    // name.
    items.push_back({{kPowerOnButton, 300, 192, 32, 21}, ItemKind::BitmapButton, "Power On"});
    items.push_back({{kPowerOffButton, 350, 192, 32, 21}, ItemKind::BitmapButton, "Power Off"});
    items.push_back({{kSpindleOverrideLabel, 296, 222, 60, 10}, ItemKind::Label, "主轴修调"});
    items.push_back({{kRapidOverrideLabel, 296, 236, 60, 10}, ItemKind::Label, "快速修调"});
    items.push_back({{kFeedOverrideLabel, 296, 250, 60, 10}, ItemKind::Label, "进给修调"});
    // The screen controls; the window places them again from the metrics.
    items.push_back({{kInputLine, 57, 198, 179, 13}, ItemKind::Screen, ""});
    items.push_back({{kMenuStrip, 12, 28, 224, 13}, ItemKind::Screen, ""});
    items.push_back({{kTitleStrip, 12, 15, 224, 13}, ItemKind::Screen, ""});
    items.push_back({{kStatusStrip, 12, 185, 224, 13}, ItemKind::Screen, ""});
    items.push_back({{kCommandStrip, 12, 198, 45, 13}, ItemKind::Screen, ""});
    items.push_back({{kSoftKeyBar, 12, 211, 280, 38}, ItemKind::Screen, ""});
    return items;
}

}  // namespace

const std::vector<TemplateItem>& SystemTemplateItems()
{
    // Built on the first call and then shared, so references to the items stay valid and every
    // caller sees the same order.
    static const std::vector<TemplateItem> items = BuildItems();
    return items;
}

void RegisterSystemTemplate()
{
    panelframe::DialogTemplate dialogTemplate;
    dialogTemplate.id = kSystemTemplate;
    dialogTemplate.cx = 438;
    dialogTemplate.cy = 389;
    dialogTemplate.face = L"Microsoft Sans Serif";
    dialogTemplate.pointSize = 8;
    // Just the place goes into the registered template. Kind and caption stay in the list, where
    // CreateChildren reads them.
    for (const TemplateItem& item : SystemTemplateItems()) dialogTemplate.items.push_back(item.place);
    // The template is moved out, so it must not be used after this line.
    panelframe::RegisterDialogTemplate(std::move(dialogTemplate));
}

// The first item with the id wins. An empty result may also mean a known control without a
// caption, such as the emergency button or a screen strip, so it does not prove the id unknown.
QString TemplateCaption(int id)
{
    for (const TemplateItem& item : SystemTemplateItems())
        if (item.place.id == id) return QString::fromUtf8(item.caption);
    return {};
}

}  // namespace welmarc
