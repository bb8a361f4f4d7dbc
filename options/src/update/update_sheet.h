#pragma once
// The update check and about sheet: the update page and the about page as
// tabs, with OK, Cancel and a never-enabled Apply. However it is closed, the
// sheet first ends a running check.
#include "sheet/notebook_sheet.h"

#include <string>

class CAboutDlg;
class CCheckForUpdatePage;

struct UpdateSheetTexts {
    std::wstring updateAddress;
    std::wstring siteAddress;
    std::wstring email1;
    std::wstring email2;
    std::wstring versionText;  // as GetVerInfo builds it
    std::wstring moduleList;   // as GetEnumProcessModules builds it
};

class CCheckForUpdateSheet : public options::NotebookSheet {
public:
    explicit CCheckForUpdateSheet(const UpdateSheetTexts& texts, QWidget* parent = nullptr);

    CCheckForUpdatePage& UpdatePage() { return *updatePage_; }

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    CCheckForUpdatePage* updatePage_;
    CAboutDlg* aboutPage_;
};
