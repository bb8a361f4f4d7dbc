/*
 * Picks Chinese or English from two sources. ReadInstallerLanguage and SystemLocaleName fetch the
 * raw values, and ChooseLanguage decides from values passed in, so the decision itself touches
 * neither settings nor locale.
 */
#include "controller/language_choice.h"

#include <QLocale>
#include <QSettings>
#include <QString>

#include <array>
#include <cctype>

namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The casts are needed because std::tolower is undefined for negative values, which a
        // plain char may hold.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::wstring> ReadInstallerLanguage(std::wstring_view keyName)
{
    // An empty key name would open no group of its own, so it counts as no choice.
    if (keyName.empty())
        return std::nullopt;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("NCSim"),
                       QStringLiteral("Uninstall"));
    settings.beginGroup(QString::fromWCharArray(keyName.data(), static_cast<qsizetype>(keyName.size())));
    const QVariant value = settings.value(QStringLiteral("IntallLanguage"));
    if (!value.isValid())
        return std::nullopt;
    return value.toString().toStdWString();
}

std::string SystemLocaleName()
{
    return QLocale::system().name().toStdString();
}

unsigned char LanguageFromInstallerValue(std::wstring_view value)
{
    return value == L"2052" ? kLanguageChinese : kLanguageEnglish;
}

unsigned char LanguageFromLocale(std::string_view localeName)
{
    // Cuts off the encoding or modifier: "zh_CN.UTF-8" becomes "zh_CN". Without either mark the
    // whole name is kept.
    const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    static constexpr std::array<std::string_view, 4> chinese = {"zh_CN", "zh_TW", "zh_HK", "zh_SG"};
    for (const std::string_view candidate : chinese) {
        if (EqualsIgnoringAsciiCase(name, candidate))
            return kLanguageChinese;
    }
    return kLanguageEnglish;
}

unsigned char ChooseLanguage(const std::optional<std::wstring>& installerValue, std::string_view localeName)
{
    // A stored value wins even if it is unknown: "1033" or an empty text gives English on a zh_CN
    // system too. The locale counts only when no value exists.
    if (installerValue)
        return LanguageFromInstallerValue(*installerValue);
    return LanguageFromLocale(localeName);
}
