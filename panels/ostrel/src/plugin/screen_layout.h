#pragma once
// The geometry of the imitated screen, plug-in wide, read by the system window
// and every screen page. The defaults fit the window with keypad; a host that
// gives the screen a size gets a bare screen of that size, and keeps it.
struct ScreenLayout {
    int screenWidth = 325;
    int screenHeight = 290;
    int screenLeft = 50;
    int screenTop = 45;
    int rowHeight = 0;
    int pageHeight = 0;
    int largeFontHeight = 0;
    int smallFontHeight = 0;
    int windowWidth = 720;
    int windowHeight = 426;
    bool hostSized = false;  // never cleared once set

    static ScreenLayout Defaults();
    // A screen of width x height at the window's corner; false, and nothing
    // changed, unless both are positive.
    bool ApplyHostSize(int width, int height);
};

// The plug-in's layout (GUI thread).
ScreenLayout& PluginLayout();
