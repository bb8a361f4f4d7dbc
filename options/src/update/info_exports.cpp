// The two information exports: the version text and the module list, handed
// to the caller as new[] arrays.
#include <options/options.h>

#include "core/options_state.h"
#include "update/process_modules.h"
#include "update/version_info.h"

#include <algorithm>

namespace {

wchar_t* NewWideArray(std::wstring_view text)
{
    auto* array = new wchar_t[text.size() + 1];
    std::copy(text.begin(), text.end(), array);
    array[text.size()] = L'\0';
    return array;
}

}  // namespace

int GetVerInfo(wchar_t** out)
{
    const std::vector<options::VersionStrings> translations = options::ProgramVersionStrings();
    if (translations.empty())
        return 0;
    *out = NewWideArray(options::VersionText(translations));
    return 1;
}

void GetEnumProcessModules(wchar_t** out)
{
    const auto modules = options::LoadedModules();
    if (!modules)
        return;
    *out = NewWideArray(options::ModuleList(*modules, options::ProgramFolderText()));
}
