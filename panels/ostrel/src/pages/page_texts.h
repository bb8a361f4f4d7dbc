#pragma once
// The pages' texts in the two screen languages: single texts and the five
// soft-key labels under the screen. Texts are UTF-8.
#include <QString>

class CMainStatic;

struct SoftKeyLabels {
    const char* english[5];
    const char* chinese[5];
};

QString TextIn(bool chinese, const char* english, const char* inChinese);
void ShowSoftKeyLabels(CMainStatic& strip, bool chinese, const SoftKeyLabels& labels);
