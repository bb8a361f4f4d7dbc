#pragma once
// The program's version strings, compiled in from the build, and the version
// text the about page shows: four lines per translation (product name,
// product version, legal notice, company), each ended by "\r\n".
#include <string>
#include <string_view>
#include <vector>

namespace options {

struct VersionStrings {
    std::wstring productName;
    std::wstring productVersion;
    std::wstring legalCopyright;
    std::wstring companyName;
};

// One entry per translation the program carries; empty when the build gave
// no version.
std::vector<VersionStrings> ProgramVersionStrings();

std::wstring VersionText(const std::vector<VersionStrings>& translations);

// The product version of a version text: the part between its first and its
// second line break; empty when the text has no first line break.
std::wstring ProductVersionOf(std::wstring_view versionText);

// "name/version", sent with the update request.
std::string ProgramUserAgent();

}  // namespace options
