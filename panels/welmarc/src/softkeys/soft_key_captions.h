#pragma once
// The soft-key bar's caption sets: the main level, the seven levels and the
// pressed variants. A caption is always four lines joined by line feeds:
// three text lines (an unused one holds a space) and the key name.
#include <QString>

#include <array>

namespace welmarc {

struct SoftKeyCaption {
    QString text;
    bool grey = false;
    bool pressed = false;

    bool operator==(const SoftKeyCaption&) const = default;
};

using CaptionSet = std::array<SoftKeyCaption, 10>;

// "自动\n加工" on F1 → "自动\n加工\n \nF1"; no text → "\n \n \nF7".
QString ComposeCaption(const QString& lines, int keyIndex);

CaptionSet MainCaptions();
// Levels 0 to 6; any other level gives the main captions.
CaptionSet LevelCaptions(int level);
// The captions of level with every key grey except the pressed key, which is
// drawn pressed, and F10 "返回"; the display key F9 keeps its text when the
// level has one, else gets "显示\n方式".
CaptionSet PressedCaptions(int level, int pressedIndex);

}  // namespace welmarc
