#pragma once
// The language keys that source files name as wide literals, such as
// L"DLL_ALARM_ERROR": a test checks that each has a text in both shipped
// language files.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace testing_support {

// Keys with one of the prefixes "DLL_", "APP_", "IDS_", "IDC_", "TOOLDLG_",
// "ID_" named by the files below the folders (missing folders are skipped).
std::set<std::wstring> LanguageKeysNamedBy(const std::vector<std::filesystem::path>& folders);

}  // namespace testing_support
