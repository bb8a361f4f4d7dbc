#pragma once
// The one way the main program hands an address to the desktop. Tests
// install a recording opener.
#include <QUrl>

#include <functional>

using UrlOpener = std::function<bool(const QUrl&)>;

// Opens url with the desktop's handler (or the installed opener).
bool OpenUrl(const QUrl& url);
// Installs opener (empty: back to the desktop's); returns the previous one.
UrlOpener SetUrlOpener(UrlOpener opener);
