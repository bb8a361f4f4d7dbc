/*
 * Joins the update page and the about page in one sheet and makes closing wait for the check.
 * done() disables the button that matches the result, has the update page abort its check and join
 * the worker, and then lets the base class close. The about page gets the version text and module
 * list as one string.
 */
#include "update/update_sheet.h"

#include "core/dialog_template.h"
#include "update/about_page.h"
#include "update/update_page.h"

#include <QCloseEvent>
#include <QPushButton>

using options::LanText;

CCheckForUpdateSheet::CCheckForUpdateSheet(const UpdateSheetTexts& texts, QWidget* parent)
    : NotebookSheet(parent),
      updatePage_(new CCheckForUpdatePage(texts.updateAddress, texts.versionText, texts.siteAddress)),
      aboutPage_(new CAboutDlg(texts.siteAddress, texts.email1, texts.email2, texts.versionText + texts.moduleList))
{
    setWindowTitle(LanText(L"APP_TITLE"));
    addPage(updatePage_, options::PageIcon::Update, LanText(L"IDS_CHECK_FOR_UPDATE"));
    addPage(aboutPage_, options::PageIcon::About, LanText(L"DLL_UPDATE_ABOUT"));
    setButtonTexts(LanText(L"DLL_UPDATE_OK"), LanText(L"DLL_UPDATE_EXIT"), LanText(L"DLL_UPDATE_APPLY"));
    connect(okButton(), &QPushButton::clicked, this, &QDialog::accept);
}

void CCheckForUpdateSheet::done(int result)
{
    (result == QDialog::Accepted ? okButton() : cancelButton())->setEnabled(false);
    // Returns only when the worker's thread has ended, at once if none was started.
    updatePage_->WaitForCheck();
    NotebookSheet::done(result);
}

void CCheckForUpdateSheet::closeEvent(QCloseEvent* event)
{
    // The close box closes as Cancel does, with OK disabled meanwhile.
    okButton()->setEnabled(false);
    NotebookSheet::closeEvent(event);
}
