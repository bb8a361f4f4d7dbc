#pragma once
// The Welmarc screen's layout values, plug-in wide: every strip, page and
// font of the screen is sized from them. They hold their load values until a
// host creates the window with a size; from then on they are that host's.
// GUI thread only.
#include <QRect>

struct WelmarcMetrics {
    int screenWidth = 420;
    int screenLeft = 18;
    int screenHeight = 380;
    int screenTop = 25;
    int windowWidth = 672;
    int windowHeight = 645;
    int rowHeight = 0;
    int softKeyBarHeight = 0;
    int pageHeight = 0;
    int largeFontHeight = 0;
    int mediumFontHeight = 0;
    int smallFontHeight = 0;
    bool fromHost = false;  // a host gave the size; never cleared

    // The values at library load, the derived ones computed in their order.
    static WelmarcMetrics Defaults();

    // Width of the page dialogs and strips: trunc(0.8 x screen width).
    int PageWidth() const;
};

// The values for a host's screen of width x height (both non-zero): the
// screen at the window's corner, the window 150 larger each way.
WelmarcMetrics MetricsFromHost(int width, int height);

// Where each part of the screen goes, in the system window's client
// coordinates.
struct WelmarcPlacement {
    QRect titleStrip;
    QRect menuStrip;
    QRect page;
    QRect mdiPage;
    QRect statusStrip;
    QRect commandStrip;
    QRect inputLine;
    QRect softKeyBar;
    QRect rightPanel;
};

WelmarcPlacement PlaceScreen(const WelmarcMetrics& metrics);

// The plug-in's current values.
WelmarcMetrics& PluginMetrics();
