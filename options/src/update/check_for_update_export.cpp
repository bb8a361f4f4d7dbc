// The update check export: gathers the version text and the module list,
// shows the sheet modally and releases both texts when it has closed.
#include <options/options.h>

#include "update/update_sheet.h"

#include <platform/log.h>

#include <memory>
#include <string>

namespace {

std::wstring TextOf(const wchar_t* text)
{
    return text != nullptr ? std::wstring(text) : std::wstring();
}

}  // namespace

void CheckForUpdate(wchar_t* updateAddress, wchar_t* siteAddress, wchar_t* email1, wchar_t* email2)
{
    wchar_t* version = nullptr;
    wchar_t* modules = nullptr;
    GetVerInfo(&version);
    GetEnumProcessModules(&modules);
    const std::unique_ptr<wchar_t[]> versionOwner(version);
    const std::unique_ptr<wchar_t[]> modulesOwner(modules);
    platform::debugLog(std::string(58, '-') + "\n");

    UpdateSheetTexts texts{TextOf(updateAddress), TextOf(siteAddress), TextOf(email1), TextOf(email2),
                           TextOf(version),       TextOf(modules)};
    CCheckForUpdateSheet sheet(texts);
    sheet.exec();
}
