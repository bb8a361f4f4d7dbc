/*
 * Builds the main window's control list once and serves it as the item list itself, as a template
 * registered with the panel framework, and as a caption lookup by control id. The first caller
 * fills a function-local static, so registration and lookup read the same items and may come in
 * either order. Key rows come from literal tables in dialog units; lamp places are derived from
 * the operator keys already in the list, so those rows must be added first.
 */
#include "system/system_template.h"

#include "system/vintrel_ids.h"

#include <utility>

namespace vintrel {
namespace {

struct Key {
    int id;
    const char* caption;
};

// Pairs keys[i] with xs[i] by position. A shorter row leaves the right columns empty, as at y 192,
// where five keys fill x 330 to 446 and 475 stays free. A row longer than xs would read past its
// end.
void AddRow(std::vector<TemplateItem>& items, int y, const std::vector<int>& xs, const std::vector<Key>& keys)
{
    for (std::size_t i = 0; i < keys.size(); ++i)
        items.push_back({{keys[i].id, xs[i], y, 25, 19}, ItemKind::PanelKey, keys[i].caption});
}

// Carries its own x because the operator columns are uneven: the top row steps by 30 up to 402,
// then goes on at 431, 462 and 492.
struct OperatorKey {
    int id;
    const char* caption;
    int x;
};

void AddOperatorRow(std::vector<TemplateItem>& items, int y, const std::vector<OperatorKey>& keys)
{
    for (const OperatorKey& key : keys) items.push_back({{key.id, key.x, y, 25, 19}, ItemKind::PanelKey, key.caption});
}

// Each lamp sits 10 units right of its key's left edge, in its key row's
// lamp row.
void AddLamps(std::vector<TemplateItem>& items)
{
    // The index here is the lamp number: 3031 at index 0 gets control 1500, 3035 at index 38 gets
    // 1538. Reordering entries moves lamp numbers to other keys.
    const int lampKeys[kLampCount] = {3031, 3032, 3033, 3043, 3044, 3045, 3046, 3022, 3023, 3024,
                                      3034, 1044, 3036, 1045, 1046, 3021, 3025, 3026, 3027, 3039,
                                      3038, 3007, 3008, 3009, 3015, 3028, 3029, 3030, 3040, 3041,
                                      3042, 3019, 3020, 3013, 3014, 1047, 3047, 3048, 3035};
    for (int i = 0; i < kLampCount; ++i) {
        // Walks a copy, since push_back may reallocate items and invalidate iterators into it. An
        // id that is not in the list adds no lamp and leaves its number unused.
        for (const TemplateItem& key : std::vector<TemplateItem>(items)) {
            if (key.place.id != lampKeys[i]) continue;
            // A y other than the first three falls through to 393, so a new key row needs its own
            // case. Key 3031 at (222, 302) gives a lamp at (232, 296).
            const int lampY = key.place.y == 302 ? 296 : key.place.y == 334 ? 328 : key.place.y == 367 ? 360 : 393;
            items.push_back({{kFirstLamp + i, key.place.x + 10, lampY, 8, 8}, ItemKind::Lamp, "1"});
            break;
        }
    }
}

std::vector<TemplateItem> BuildItems()
{
    std::vector<TemplateItem> items;
    const std::vector<int> keypadX = {330, 359, 388, 417, 446, 475};
    AddRow(items, 31, keypadX, {{2008, "O"}, {2009, "N"}, {2010, "G"}, {2011, "P\nQ"}, {2022, "H"}, {2012, "R"}});
    AddRow(items, 54, keypadX,
           {{2013, "X\nU"}, {2014, "Y\nV"}, {2015, "Z\nW"}, {2016, "4th"}, {2017, "F"}, {2021, "D\nL"}});
    AddRow(items, 77, keypadX, {{2023, "M"}, {2024, "S"}, {2025, "T"}, {2018, "I"}, {2019, "J\n#"}, {2020, "K"}});
    AddRow(items, 100, keypadX,
           {{2028, "7"}, {2029, "8"}, {2030, "9"}, {2027, "EOB"}, {2049, "插入\nINS"}, {2052, "转换\nCHG"}});
    AddRow(items, 123, keypadX,
           {{2031, "4"}, {2032, "5"}, {2033, "6"}, {2026, "/"}, {2050, "修改\nALT"}, {1043, "小写"}});
    AddRow(items, 146, keypadX,
           {{2034, "1"}, {2035, "2"}, {2036, "3"}, {1041, "+\n*"}, {2051, "删除\nDEL"}, {2054, "输入\nIN"}});
    AddRow(items, 169, keypadX,
           {{2037, "_"}, {2038, "0"}, {2039, "."}, {1042, "?"}, {2053, "取消\nCAN"}, {2055, "输出\nOUT"}});
    AddRow(items, 192, keypadX, {{3000, ""}, {3001, ""}, {2040, "位置\nPOS"}, {2041, "程序\nPRG"}, {2042, "刀补\nOFT"}});
    AddRow(items, 215, keypadX, {{3003, ""}, {3002, ""}, {2043, "参数\nPAR"}, {2044, "诊断\nDGN"}, {2045, "报警\nALM"}});
    AddRow(items, 238, keypadX,
           {{3005, ""}, {3004, ""}, {2046, "图形\nGRA"}, {2047, "设置\nSET"}, {2048, "索引\nIND"}, {3006, ""}});
    items.push_back({{2001, 29, 267, 15, 13}, ItemKind::PanelKey, ""});
    // The first element names std::pair so that the list's element type can be deduced; the bare
    // braces after it convert to that type.
    for (const auto& [id, x] : {std::pair{2002, 61}, {2003, 103}, {2004, 145}, {2005, 187}, {2006, 229}})
        items.push_back({{id, x, 267, 25, 13}, ItemKind::PanelKey, ""});
    items.push_back({{2007, 271, 267, 15, 13}, ItemKind::PanelKey, ""});
    AddOperatorRow(items, 302,
                   {{3031, "编辑", 222}, {3032, "自动", 252}, {3033, "录入", 282}, {3043, "X1\nF0", 312},
                    {3044, "X10\n25%", 342}, {3045, "X100\n50%", 372}, {3046, "X1000\n100%", 402}, {3022, "+Z", 431},
                    {3023, "+Y", 462}, {3024, "－4", 492}});
    AddOperatorRow(items, 334,
                   {{3034, "回零", 222}, {1044, "手轮", 252}, {3036, "手动", 282}, {1045, "刀库\n正转", 312},
                    {1046, "刀库\n反转", 342}, {3021, "机手\n动作", 372}, {3025, "+X", 431}, {3026, "快速", 462},
                    {3027, "－X", 492}});
    AddOperatorRow(items, 367,
                   {{3039, "单段", 222}, {3038, "跳段", 252}, {3035, "单步", 282}, {3007, "反转", 312},
                    {3008, "停止", 342}, {3009, "正转", 372}, {3015, "定向", 402}, {3028, "+4", 432},
                    {3029, "－Y", 462}, {3030, "－Z", 492}});
    AddOperatorRow(items, 400,
                   {{3040, "空转", 222}, {3041, "M锁", 252}, {3042, "轴锁", 282}, {3019, "润滑", 312},
                    {3020, "冷却", 342}, {3013, "照明", 372}, {3014, "吹屑", 402}, {1047, "选择停", 432},
                    {3047, "进给保持", 462}, {3048, "循环启动", 492}});
    // The list now holds 104 panel keys (58 keypad, 7 at y 267, 39 operator), equal to
    // CVintrelSYS::kPanelKeyCount, which sizes the window's key arrays.
    AddLamps(items);
    items.push_back({{kEmergencyButton, 11, 295, 57, 47}, ItemKind::BitmapButton, "Emergency"});
    items.push_back({{kPowerOnButton, 95, 302, 42, 17}, ItemKind::BitmapButton, "Power On"});
    items.push_back({{kPowerOffButton, 156, 303, 42, 17}, ItemKind::BitmapButton, "Power Off"});
    items.push_back({{kCycleStopButton, 156, 370, 42, 17}, ItemKind::BitmapButton, "CycStop"});
    items.push_back({{kCycleStartButton, 156, 423, 42, 17}, ItemKind::BitmapButton, "CycStart"});
    // The captions of the first four Screen items equal the object names CVintrelSYS gives its
    // screen controls; change both together.
    items.push_back({{kTitleStrip, 55, 37, 162, 15}, ItemKind::Screen, "TitleStatic"});
    items.push_back({{kInputLine, 48, 205, 104, 13}, ItemKind::Screen, "InputStatic"});
    items.push_back({{kRefCaption, 150, 205, 42, 13}, ItemKind::Screen, "REF"});
    items.push_back({{kSoftKeyBar, 68, 224, 129, 13}, ItemKind::Screen, "MenuStatic"});
    items.push_back({{kKnob, 20, 358, 104, 91}, ItemKind::Knob, ""});
    return items;
}

}  // namespace

const std::vector<TemplateItem>& SystemTemplateItems()
{
    static const std::vector<TemplateItem> items = BuildItems();
    return items;
}

void RegisterSystemTemplate()
{
    // The static's initializer does the work, so later calls skip it.
    static const bool registered = [] {
        panelframe::DialogTemplate t;
        t.id = kSystemTemplate;
        t.cx = 532;
        // The knob ends exactly on this edge: 358 + 91 = 449.
        t.cy = 449;
        t.face = L"Microsoft Sans Serif";
        t.pointSize = 8;
        // Only the place goes to the framework; kind and caption stay in this list.
        for (const TemplateItem& item : SystemTemplateItems()) t.items.push_back(item.place);
        panelframe::RegisterDialogTemplate(std::move(t));
        return true;
    }();
    (void)registered;
}

QString TemplateCaption(int id)
{
    for (const TemplateItem& item : SystemTemplateItems())
        if (item.place.id == id) return QString::fromUtf8(item.caption);
    return {};
}

}  // namespace vintrel
