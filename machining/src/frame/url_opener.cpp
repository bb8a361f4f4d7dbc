/*
 * Sends addresses to an installed function or, when there is none, to QDesktopServices.
 */
#include "frame/url_opener.h"

#include <QDesktopServices>

namespace {

UrlOpener& InstalledOpener() {
    // Empty until SetUrlOpener is called.
    static UrlOpener opener;
    return opener;
}

}  // namespace

bool OpenUrl(const QUrl& url) {
    if (const UrlOpener& opener = InstalledOpener()) return opener(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener SetUrlOpener(UrlOpener opener) { return std::exchange(InstalledOpener(), std::move(opener)); }
