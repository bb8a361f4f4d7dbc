// The 56 keypad keys: captions, fonts and colours, and the page and reset
// keys' actions. The keys' other actions belong to the keypad handling.
#include "system/tarvisk_sys.h"

#include <panelframe/plain_control.h>

#include <controllor/con.h>

#include <vector>

namespace {

// The second letter stands for the first SetFonts argument and the first letter for the second: AT
// is titleFont_, then arrowFont_. None means a bitmap instead of fonts.
enum FontPair { KK, KT, AT, TT, None };

struct KeyStyle {
    int id;
    const char* caption;
    FontPair fonts;
    COLORREF face;
    COLORREF text;
};

constexpr COLORREF kGreyKey = 0x787878;
// COLORREF is 0x00BBGGRR, so this is red 176, green 230, blue 230.
constexpr COLORREF kCream = 0xE6E6B0;
// Red 28, green 28, blue 225 in the same byte order.
constexpr COLORREF kRedKey = 0xE11C1C;
constexpr COLORREF kGreen = 0x00C800;
constexpr COLORREF kSoft = 0xE8A200;
constexpr COLORREF kWhite = 0xFFFFFF;

// One row per key, built on the first call and shared after that. The newline parts a key's two
// captions; a row ending in one has an empty second caption.
const std::vector<KeyStyle>& KeyStyles()
{
    static const std::vector<KeyStyle> styles = {
        {1000, "MON\nITOR", KK, kGreyKey, kWhite}, {1001, "TOOL\nPARAM", KT, kGreyKey, kWhite},
        {1002, "EDIT\nMDI", KT, kGreyKey, kWhite}, {1003, "DIAGN\nIN/OUT", KT, kGreyKey, kWhite},
        {1004, "SFG\n", KT, kGreyKey, kWhite}, {1005, "F0\n", KT, kGreyKey, kWhite},
        {1048, "RESET\n", KT, kGreyKey, kWhite},
        {1006, "O\nA", KT, kCream, 0}, {1007, "N\nB", KT, kCream, 0}, {1008, "G\nC", KT, kCream, 0},
        {1012, "X\nU", KT, kCream, 0}, {1013, "Y\nV", KT, kCream, 0}, {1014, "Z\nW", KT, kCream, 0},
        {1018, "F\nE", KT, kCream, 0}, {1019, "D\nL", KT, kCream, 0}, {1020, "H\n!", KT, kCream, 0},
        {1024, "P\nI", KT, kCream, 0}, {1025, "Q\nJ", KT, kCream, 0}, {1026, "R\nK", KT, kCream, 0},
        {1027, "M\n(", KT, kCream, 0}, {1028, "S\n)", KT, kCream, 0}, {1029, "T\n[", KT, kCream, 0},
        {1033, "EOB\n]", KT, kCream, 0}, {1034, "=\n#", KT, kCream, 0}, {1035, "/\n*", KT, kCream, 0},
        {1037, "C.B\nCAN", KT, kCream, 0}, {1038, "SHIFT\n", KT, kCream, 0},
        {1030, "-\n+", AT, kCream, 0}, {1032, ".\n,", AT, kCream, 0}, {1036, "DEL\nINS", TT, kCream, 0},
        {1045, "|\u2190\n", AT, kCream, 0}, {1044, "\u2192|\n", AT, kCream, 0},
        {1009, "7\n", KT, kRedKey, kWhite}, {1010, "8\n", KT, kRedKey, kWhite}, {1011, "9\n$", KT, kRedKey, kWhite},
        {1015, "4\n", KT, kRedKey, kWhite}, {1016, "5\n", KT, kRedKey, kWhite}, {1017, "6\n", KT, kRedKey, kWhite},
        {1021, "1\n", KT, kRedKey, kWhite}, {1022, "2\n", KT, kRedKey, kWhite}, {1023, "3\n", KT, kRedKey, kWhite},
        {1031, "0\nSP", KT, kRedKey, kWhite},
        {1042, "\u2191\n", AT, kRedKey, kWhite}, {1043, "\u2193\n", AT, kRedKey, kWhite},
        {1040, "\u2190\n", AT, kRedKey, kWhite}, {1041, "\u2192\n", AT, kRedKey, kWhite},
        {1039, "INPUT\nCALC", KT, kGreen, kWhite},
        {1050, "", KT, kSoft, kWhite}, {1051, "", KT, kSoft, kWhite}, {1052, "", KT, kSoft, kWhite},
        {1053, "", KT, kSoft, kWhite}, {1054, "", KT, kSoft, kWhite}, {1055, "", KT, kSoft, kWhite},
        {1049, "", KT, kSoft, kWhite},
        {1046, "F1", None, kGreyKey, kWhite}, {1047, "F2", None, kGreyKey, kWhite},
    };
    return styles;
}

// The soft-key arrows' blue.
constexpr COLORREF kArrowFill = 0xCA7A00;

// Where a key stands on the keypad right of the screen: rows of six keys.
QRect KeyPlace(int id)
{
    const int index = id - CTarviskSys::kFirstKeyId;
    const int column = index % 6;
    const int row = index / 6;
    // Keys are 38 by 32 on a pitch of 40 by 34, leaving two-pixel gaps. Index 14 is column 2, row
    // 2, so it stands at 520, 108.
    return QRect(440 + column * 40, 40 + row * 34, 38, 32);
}

}  // namespace

// Builds each key from its row, wires its click to OnKeyClicked and stores it by id, so the order
// of the rows does not decide its place.
void CTarviskSys::CreateKeys()
{
    for (const KeyStyle& style : KeyStyles()) {
        // The window is the Qt parent and keys_ is the owner. Members are destroyed before the
        // QWidget base, so a key leaves its parent's child list before Qt would delete the
        // children.
        auto key = std::make_unique<CCButtonST>(this);
        key->setText(QString::fromUtf8(style.caption));
        key->setGeometry(KeyPlace(style.id));
        key->PreSubclassWindow();
        key->SetColors(style.face, style.text);
        switch (style.fonts) {
        case KK: key->SetFonts(&keyFont_, &keyFont_); break;
        case KT: key->SetFonts(&titleFont_, &keyFont_); break;
        case AT: key->SetFonts(&titleFont_, &arrowFont_); break;
        case TT: key->SetFonts(&titleFont_, &titleFont_); break;
        // 1046 gives resource 1 and 1047 gives 2; another None key needs an id that fits this sum.
        case None: key->SetBitmapResource(style.id - 1045); break;
        }
        key->SetCorners(0, 0);
        // The outer soft keys page the bar: left and right arrows.
        if (style.id == 1050 || style.id == 1049) {
            key->SetArrowDirection(style.id == 1050 ? 3 : 2);
            key->SetArrowFill(kArrowFill);
        }
        panelframe::TagAsPlainControl(key.get());
        // Copied so that the lambda holds the number itself, not a reference into the table.
        const int id = style.id;
        connect(key.get(), &QAbstractButton::clicked, this, [this, id] { OnKeyClicked(id); });
        // Comes last because key is empty after the move. The id must lie within keys_, and a
        // second row with the same id would replace the first key.
        keys_[static_cast<std::size_t>(id - kFirstKeyId)] = std::move(key);
    }
}

CCButtonST* CTarviskSys::Key(int id)
{
    // An id outside the keypad gives null, as does a key that CreateKeys has not stored yet.
    const int index = id - kFirstKeyId;
    return index >= 0 && index < kKeyCount ? keys_[static_cast<std::size_t>(index)].get() : nullptr;
}
