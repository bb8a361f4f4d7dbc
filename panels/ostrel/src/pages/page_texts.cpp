/*
 * Picks the Chinese or English text and decodes it from UTF-8; the five soft-key texts go to the
 * strip in one call, key 1 first.
 */
#include "pages/page_texts.h"

#include <panelframe/main_static.h>

QString TextIn(bool chinese, const char* english, const char* inChinese)
{
    return QString::fromUtf8(chinese ? inChinese : english);
}

void ShowSoftKeyLabels(CMainStatic& strip, bool chinese, const SoftKeyLabels& labels)
{
    const char* const* texts = chinese ? labels.chinese : labels.english;
    strip.SetSoftKeyLabels(QString::fromUtf8(texts[0]), QString::fromUtf8(texts[1]), QString::fromUtf8(texts[2]),
                           QString::fromUtf8(texts[3]), QString::fromUtf8(texts[4]));
}
