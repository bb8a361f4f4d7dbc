/*
 * Stores the folder and the language's low byte, which it also returns; 256 therefore counts as 0.
 */
#include <options/options.h>

#include "core/options_state.h"

unsigned char SetLanguage(int language, wchar_t* programFolder)
{
    const auto flag = static_cast<unsigned char>(language & 0xFF);
    options::SetState(flag, programFolder != nullptr ? std::wstring_view(programFolder) : std::wstring_view());
    return flag;
}
