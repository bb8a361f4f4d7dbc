/*
 * Builds the ten captions of the soft-key bar from constant tables. LevelCaptions picks a table
 * row, FromTexts turns it into cells and ComposeCaption pads each text and adds the key name.
 * PressedCaptions starts from a level's finished set and rewrites its grey and pressed states.
 * Sets are returned by value, so a caller can change its copy without touching the tables.
 */
#include "softkeys/soft_key_captions.h"

#include <QStringList>

namespace welmarc {

namespace {

// Holds only a pointer to a literal, which lets the tables be constexpr; the QString is made later
// in FromTexts.
struct Text {
    const char16_t* lines;
    bool grey;
};

using TextRow = std::array<Text, 10>;

constexpr Text kEmpty{u"", false};
constexpr const char16_t* kDisplayKey = u"显示\n方式";
constexpr const char16_t* kBack = u"返回";

constexpr TextRow kMain{{{u"自动\n加工", false}, {u"程序\n编辑", false}, {u"参数", false}, {u"MDI", false},
                         {u"PLC", false}, {u"故障\n诊断", false}, kEmpty, kEmpty, {kDisplayKey, false}, kEmpty}};

// The outer index is the level, 0 to 5, and the position in a row is the key index, so unused keys
// need kEmpty to keep the later ones in place.
constexpr std::array<TextRow, 6> kLevels{{
    {{{u"程序\n选择", false}, {u"运行\n状态", true}, {u"程序\n校验", true}, {u"重新\n运行", true},
      {u"保存\n断点", true}, {u"恢复\n断点", true}, {u"停止\n运行", true}, {u"从指\n定行\n运行", false},
      {kDisplayKey, false}, {kBack, false}}},
    {{{u"文件\n管理", false}, {u"选择\n编辑\n程序", false}, {u"编辑\n当前\n程序", false}, {u"保存\n文件", true},
      {u"文件\n另存\n为", false}, {u"删除\n一行", true}, {u"查找", false}, {u"继续\n查找\n替换", false},
      {u"替换", false}, {kBack, false}}},
    {{{u"参数\n索引", false}, {u"修改\n口令", false}, {u"输入\n权限", false}, kEmpty, {u"置出\n厂值", false},
      {u"恢复\n前值", false}, {u"备份\n参数", false}, {u"装入\n参数", false}, {kDisplayKey, false},
      {kBack, false}}},
    {{{u"刀库\n表", false}, {u"刀具\n表", false}, {u"坐标\n系", false}, {u"返回\n断点", true},
      {u"重新\n对刀", true}, {u"MDI\n运行", false}, {u"MDI\n清除", true}, kEmpty, {kDisplayKey, false},
      {kBack, false}}},
    {{kEmpty, kEmpty, kEmpty, {u"状态\n显示", false}, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty}},
    {{kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, {u"报警\n显示", false}, {u"错误\n历史", false}, kEmpty, kEmpty,
      kEmpty}},
}};

CaptionSet FromTexts(const TextRow& row) {
    CaptionSet set;
    for (int i = 0; i < 10; ++i) {
        const Text& text = row[static_cast<size_t>(i)];
        set[static_cast<size_t>(i)] = {ComposeCaption(QString::fromUtf16(text.lines), i), text.grey, false};
    }
    return set;
}

}  // namespace

// Pads to three lines before adding the key name, so the name lands on line four: "参数" with
// keyIndex 2 becomes "参数\n \n \nF3". The text may have at most three lines; extra ones are not cut
// and would push the key name down.
QString ComposeCaption(const QString& lines, int keyIndex) {
    QStringList parts = lines.split(QLatin1Char('\n'));
    while (parts.size() < 3) parts.push_back(QStringLiteral(" "));
    // A caption without any text keeps its first line empty.
    if (lines.isEmpty()) parts[0].clear();
    parts.push_back(QStringLiteral("F%1").arg(keyIndex + 1));
    return parts.join(QLatin1Char('\n'));
}

CaptionSet MainCaptions() { return FromTexts(kMain); }

CaptionSet LevelCaptions(int level) {
    // Level 6 has no table row. It reuses the main captions with F1 to F8 grey and F9 pressed, and
    // puts a grey "返回" on F10, where the main row is empty.
    if (level == 6) {
        CaptionSet set = MainCaptions();
        for (int i = 0; i < 8; ++i) set[static_cast<size_t>(i)].grey = true;
        set[8].pressed = true;
        set[9] = {ComposeCaption(QString::fromUtf16(kBack), 9), true, false};
        return set;
    }
    // Must come before the lookup, which has no row for other values; -1, for example, gives the
    // main captions.
    if (level < 0 || level > 5) return MainCaptions();
    return FromTexts(kLevels[static_cast<size_t>(level)]);
}

CaptionSet PressedCaptions(int level, int pressedIndex) {
    CaptionSet set = LevelCaptions(level);
    // Only the text is kept. The level's own states are dropped, including the pressed F9 that
    // level 6 brings along.
    for (SoftKeyCaption& caption : set) caption = {caption.text, true, false};
    set[8].text = ComposeCaption(QString::fromUtf16(kDisplayKey), 8);
    set[9] = {ComposeCaption(QString::fromUtf16(kBack), 9), false, false};
    // Done after the greying loop, which would otherwise undo it. pressedIndex must be 0 to 9, as
    // it indexes the set directly.
    set[static_cast<size_t>(pressedIndex)].grey = false;
    set[static_cast<size_t>(pressedIndex)].pressed = true;
    return set;
}

}  // namespace welmarc
