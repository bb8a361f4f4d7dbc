/*
 * Turns the build's product name and version into version strings, the version text and the user
 * agent. VersionText writes the product version as the second line of each block, and
 * ProductVersionOf relies on that order to read it back from the first block.
 */
#include "update/version_info.h"

#ifndef NCSIM_PRODUCT_NAME
#define NCSIM_PRODUCT_NAME ""
#endif
#ifndef NCSIM_PRODUCT_VERSION
#define NCSIM_PRODUCT_VERSION ""
#endif

namespace options {
namespace {

constexpr std::wstring_view kLineEnd = L"\r\n";

std::wstring Widen(std::string_view ascii)
{
    // Copies each char into one wchar_t without decoding, so the input has to be ASCII.
    return {ascii.begin(), ascii.end()};
}

}  // namespace

std::vector<VersionStrings> ProgramVersionStrings()
{
    const std::wstring version = Widen(NCSIM_PRODUCT_VERSION);
    if (version.empty())
        return {};
    const std::wstring name = Widen(NCSIM_PRODUCT_NAME);
    return {{name, version, L"Copyright (C) the " + name + L" developers", L"The " + name + L" developers"}};
}

std::wstring VersionText(const std::vector<VersionStrings>& translations)
{
    std::wstring text;
    for (const VersionStrings& t : translations) {
        for (const std::wstring* value : {&t.productName, &t.productVersion, &t.legalCopyright, &t.companyName}) {
            text += *value;
            text += kLineEnd;
        }
    }
    return text;
}

std::wstring ProductVersionOf(std::wstring_view versionText)
{
    const std::size_t first = versionText.find(kLineEnd);
    if (first == std::wstring_view::npos)
        return {};
    const std::wstring_view rest = versionText.substr(first + kLineEnd.size());
    // For "A\r\n1.2\r\n" rest starts at index 3 and the result is "1.2". Without a second line
    // break the whole rest is taken.
    return std::wstring(rest.substr(0, rest.find(kLineEnd)));
}

std::string ProgramUserAgent()
{
    return std::string(NCSIM_PRODUCT_NAME) + "/" + NCSIM_PRODUCT_VERSION;
}

}  // namespace options
