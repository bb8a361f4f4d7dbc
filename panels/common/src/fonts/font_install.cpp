/*
 * Makes fonts available to this process through Qt, without installing them in the system.
 * InstallProgramFont builds a path in the program's font folder and passes it to InstallFont,
 * which returns early if the face is known, checks the file, registers it and records the face.
 * Failures show a message box and return false.
 */
#include <panelframe/font_install.h>

#include <controllor/con.h>
#include <platform/log.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <set>

namespace panelframe {
namespace {

QString ToQString(std::wstring_view text)
{
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The faces this module registered, folded to lower case.
std::set<QString>& RegisteredFaces()
{
    static std::set<QString> faces;
    return faces;
}

bool AlreadyInstalled(std::wstring_view faceName)
{
    // Trimming and case folding match how InstallFont records faces, so " Arial " and "arial"
    // count as the same face.
    const QString face = ToQString(faceName).trimmed();
    if (RegisteredFaces().count(face.toCaseFolded())) return true;
    for (const QString& family : QFontDatabase::families())
        if (family.compare(face, Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool Fail(const wchar_t* text)
{
    platform::messageBox(text, L"提示", platform::BoxButtons::Ok, platform::BoxIcon::Error);
    return false;
}

}  // namespace

bool InstallFont(std::wstring_view fileName, std::wstring_view faceName, std::wstring_view sourcePath)
{
    if (AlreadyInstalled(faceName)) return true;
    const std::filesystem::path source{std::wstring(sourcePath)};
    // With an error code argument, a bad path makes the check return false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(source, ec)) return Fail(L"复制字体文件失败！");
    if (QFontDatabase::addApplicationFont(QString::fromStdString(source.string())) < 0)
        return Fail(L"AddFontResource失败！");
    // The requested name is recorded, so a repeat call succeeds at once even if the font file
    // declares a different family name.
    RegisteredFaces().insert(ToQString(faceName).trimmed().toCaseFolded());
    platform::debugLog("fonts: registered " + source.string() + " for " +
                       ToQString(faceName).toStdString() + " (" + ToQString(fileName).toStdString() + ")");
    return true;
}

bool InstallProgramFont(std::wstring_view faceName, std::wstring_view fileName)
{
    const wchar_t* folder = conSysGetProgPath();
    // A null program path falls back to an empty base folder, because building a path from a null
    // pointer is undefined.
    const std::filesystem::path source =
        platform::nativePath(L"font\\" + std::wstring(fileName), folder ? std::filesystem::path(folder) : std::filesystem::path());
    return InstallFont(fileName, faceName, source.wstring());
}

}  // namespace panelframe
