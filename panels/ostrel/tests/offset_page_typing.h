#pragma once
// Typing into the system window's key-in line as the keypad does: each
// character into the line, then the offset page hears of it.
#include "system/ostrel_system.h"

#include <panelframe/input_ctrl.h>

#include <QString>

inline void TypeForOffsetPage(OstrelSystem& window, const char* text)
{
    window.ClearKeyInLine();
    for (const char* c = text; *c != '\0'; ++c) {
        window.GetKeyInLine()->AddChar(QLatin1Char(*c));
        window.OffsetPage()->OnKeyInChar();
    }
}

inline QString KeyInText(OstrelSystem& window)
{
    QString text;
    window.GetKeyInLine()->GetInput(text);
    return text;
}
