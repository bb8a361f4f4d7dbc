#pragma once
// The sizes (pixels) from which the system window, the operator panel and
// the pages are laid out: fixed defaults, or derived from the screen size
// the host asks for.
struct TarviskLayoutMetrics {
    int screenHeight = 318;
    int screenWidth = 404;
    int rowHeight = 18;
    int lineHeight = 15;
    int screenLeft = 25;
    int screenTop = 30;
    int largeFontHeight = 15;
    int smallFontHeight = 14;
    int inputFontHeight = 15;
    int windowWidth = 695;
    int windowHeight = 380;
    bool hostSized = false;
};

// The metrics for a host screen of width x height: the screen fills the
// window's corner and the rows and fonts scale with the height (products
// truncated toward zero).
TarviskLayoutMetrics SizedLayoutMetrics(int width, int height);

// The library's one record; the defaults until a host sizes it.
TarviskLayoutMetrics& LayoutMetrics();
