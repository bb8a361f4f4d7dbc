#include "update/update_sheet.h"

#include "core/pictures.h"
#include "update/about_page.h"
#include "update/sheet_layout.h"
#include "update/ui_text.h"
#include "update/update_page.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPageIcons = 159;  // strip of 32 x 32 page icons

}  // namespace

CCheckForUpdateSheet::CCheckForUpdateSheet(const UpdateSheetTexts& texts, QWidget* parent) : QDialog(parent)
{
    setFont(options::UpdateSheetFont());
    setWindowTitle(options::UiText(L"APP_TITLE"));

    tabs_ = new QTabWidget(this);
    tabs_->setDocumentMode(false);
    tabs_->setIconSize(QSize(32, 32));
    updatePage_ = new CCheckForUpdatePage(texts.updateAddress, texts.versionText, texts.siteAddress);
    aboutPage_ = new CAboutDlg(texts.siteAddress, texts.email1, texts.email2, texts.versionText + texts.moduleList);
    tabs_->addTab(updatePage_, options::StripIcon(kPageIcons, 0), options::UiText(L"IDS_CHECK_FOR_UPDATE"));
    tabs_->addTab(aboutPage_, options::StripIcon(kPageIcons, 1), options::UiText(L"DLL_UPDATE_ABOUT"));

    ok_ = new QPushButton(options::UiText(L"DLL_UPDATE_OK"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(options::UiText(L"DLL_UPDATE_EXIT"), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    apply_ = new QPushButton(options::UiText(L"DLL_UPDATE_APPLY"), this);
    apply_->setEnabled(false);  // nothing on these pages is ever applied
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(apply_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CCheckForUpdateSheet::done(int result)
{
    (result == QDialog::Accepted ? ok_ : cancel_)->setEnabled(false);
    updatePage_->WaitForCheck();
    QDialog::done(result);
}

void CCheckForUpdateSheet::closeEvent(QCloseEvent* event)
{
    // The close box closes as Cancel does, with OK disabled meanwhile.
    ok_->setEnabled(false);
    QDialog::closeEvent(event);
}
