#include "system/system_template.h"

#include <panelframe/dialog_template.h>

#include <utility>

namespace {

constexpr int kKeyWidth = 25;
constexpr int kKeyHeight = 20;
constexpr int kColumns[] = {296, 323, 350, 377, 404, 431};

struct KeyRow {
    int y;
    int ids[6];  // 0: no key in that column
};

// The keypad, row by row from the top.
constexpr KeyRow kKeyRows[] = {
    {29, {1017, 1006, 1031, 1007, 1035, 1009}},  // O N G 7 8 9
    {52, {1018, 1022, 1032, 1008, 1036, 1042}},  // X Y Z 4 5 6
    {75, {1024, 1021, 1033, 1034, 1037, 1041}},  // M S T 1 2 3
    {98, {1027, 1019, 1020, 1030, 1038, 1040}},  // F H EOB - 0 .
    {121, {1000, 1001, 1002, 1023, 1028, 1029}}, // POS PROG OFS/SET SHIFT CAN INPUT
    {144, {1003, 1004, 1039, 1043, 1044, 1045}}, // SYSTEM MESSAGE CUSTOM ALTER INSERT DELETE
    {167, {1025, 0, 1049, 0, 0, 1096}},          // page up, cursor up, HELP
    {190, {1026, 0, 1050, 0, 0, 1046}},          // page down, cursor down, RESET
};

constexpr int kSoftKeyY = 227;
constexpr int kSoftKeyXs[] = {23, 60, 97, 134, 171, 208, 245};

}  // namespace

void RegisterSystemTemplate()
{
    static const bool registered = [] {
        panelframe::DialogTemplate t;
        t.id = 130;
        t.cx = 499;
        t.cy = 282;
        t.face = L"Microsoft Sans Serif";
        t.pointSize = 8;
        // Soft keys first: they stand on every window, whatever keypad it has.
        for (int key = 0; key < 7; ++key)
            t.items.push_back({1010 + key, kSoftKeyXs[key], kSoftKeyY, kKeyWidth, kKeyHeight});
        for (const KeyRow& row : kKeyRows)
            for (int column = 0; column < 6; ++column)
                if (row.ids[column] != 0)
                    t.items.push_back({row.ids[column], kColumns[column], row.y, kKeyWidth, kKeyHeight});
        t.items.push_back({1048, 323, 178, kKeyWidth, kKeyHeight});  // cursor left
        t.items.push_back({1051, 377, 179, kKeyWidth, kKeyHeight});  // cursor right
        panelframe::RegisterDialogTemplate(std::move(t));
        return true;
    }();
    (void)registered;
}
