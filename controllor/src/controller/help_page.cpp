/*
 * Passes an existing local page to the desktop through Qt and reports the outcome as a number,
 * with one failure code for every cause.
 */
#include "controller/help_page.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

namespace {

constexpr std::intptr_t kOpened = 42;
constexpr std::intptr_t kFileNotFound = 2;

}  // namespace

std::intptr_t OpenHelpPage(const std::filesystem::path& page)
{
    // With an error code the check does not throw on a file system error; such a page counts as
    // missing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(page, ec))
        return kFileNotFound;
    // The desktop services need the GUI application object.
    if (QGuiApplication::instance() == nullptr)
        return kFileNotFound;
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(page.string()));
    return QDesktopServices::openUrl(url) ? kOpened : kFileNotFound;
}
