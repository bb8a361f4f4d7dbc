#pragma once
// A refused request of the machine-model services: its language text in a
// box with an OK button, on the caller's thread. Shown only once the engine
// mutex is released, never while holding it.
#include "controller/language_text.h"

#include <platform/notifier.h>

inline bool ShowRefusal(const wchar_t* key)
{
    platform::messageBox(LanguageText(key));
    return false;
}
