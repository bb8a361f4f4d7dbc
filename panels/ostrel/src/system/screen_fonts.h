#pragma once
// The screen fonts the whole plug-in shares: made by the system window when
// it is constructed, dropped when its window is destroyed. GUI thread only.
#include <QFont>

#include <string_view>

struct OstrelScreenFonts {
    QFont plain;
    QFont small;
    QFont arial;
};

OstrelScreenFonts& PluginScreenFonts();
// A font of face (empty: the default face), found through the program's font
// table, with pixel (em) height and weight (100 - 900).
QFont ScreenFont(std::wstring_view face, int height, int weight);
