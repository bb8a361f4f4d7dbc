#pragma once
// Which language the user reads: the installer's choice, kept as a setting
// (group = the installer's key name, value "IntallLanguage"), else the
// system locale. 0 Chinese, 1 English.
#include <optional>
#include <string>
#include <string_view>

constexpr unsigned char kLanguageChinese = 0;
constexpr unsigned char kLanguageEnglish = 1;

// The installer's value; nullopt when it left none for this key name.
std::optional<std::wstring> ReadInstallerLanguage(std::wstring_view keyName);
// The process's locale name, such as "zh_CN" or "de_DE".
std::string SystemLocaleName();

// "2052" (any case) gives Chinese, any other value English.
unsigned char LanguageFromInstallerValue(std::wstring_view value);
// Simplified and traditional Chinese locales (zh_CN, zh_TW, zh_HK, zh_SG, with
// or without an encoding such as ".UTF-8") give Chinese, any other English.
unsigned char LanguageFromLocale(std::string_view localeName);
unsigned char ChooseLanguage(const std::optional<std::wstring>& installerValue, std::string_view localeName);
