/*
 * Chooses between the Chinese and English texts; a missing language code counts as English.
 */
#include "system/panel_texts.h"

#include <controllor/con.h>

namespace vintrel {

bool EnglishTexts()
{
    const unsigned char* code = conSysGetLanguageCode();
    return code == nullptr || *code != 0;
}

QString PanelCaption(int k, bool english)
{
    static const char* const kCaptions[10] = {"电源开", "电源关", "循环停止", "循环启动", "进给倍率",
                                              "NC ON", "NC OFF", "CYCLE STOP", "CYCLE START", "FEEDRATE"};
    if (k < 0 || k > 4) return {};
    // The English half starts at index 5: k = 2 in English is 5 + 2 = 7, CYCLE STOP.
    return QString::fromUtf8(kCaptions[(english ? 5 : 0) + k]);
}

}  // namespace vintrel
