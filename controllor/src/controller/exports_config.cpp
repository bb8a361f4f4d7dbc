// The con exports of config.ini in the program folder.
#include "controller/controller_config.h"

#include <controllor/con.h>

#include <algorithm>
#include <cwctype>

namespace {

// The four-iterator form of std::equal also compares lengths, so "ShowBody" matches "showbody" but
// "show" does not.
bool EqualsIgnoringCase(std::wstring_view a, std::wstring_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return std::towlower(x) == std::towlower(y); });
}

}  // namespace

extern "C" {

int conIniReadInt(const wchar_t* section, const wchar_t* key)
{
    return Config().ReadInt(section != nullptr ? section : L"", key != nullptr ? key : L"");
}

void conIniWriteInt(const wchar_t* section, const wchar_t* key, int value)
{
    const std::wstring_view s = section != nullptr ? section : L"";
    const std::wstring_view k = key != nullptr ? key : L"";
    // The value in memory is updated along with the file, so conIniIsNeedShowBody answers
    // correctly without reading again. Writing 5 sets the field to 1, while WriteInt still
    // receives 5.
    if (EqualsIgnoringCase(s, L"MODEL") && EqualsIgnoringCase(k, L"showbody"))
        Config().display.showbody = value != 0 ? 1 : 0;
    Config().WriteInt(s, k, value);
}

unsigned char conIniIsNeedShowBody()
{
    return Config().display.showbody;
}

// Points into the shared configuration: the caller must not free it, and writes through it change
// the live parameters.
MACHINEPARAMS* conGetMachineParams()
{
    return &Config().machine;
}

}  // extern "C"
