/*
 * Builds the update page, runs checks on the worker and shows their outcome. The worker's posted
 * messages reach OnMessage through the window binding, which the constructor makes before it
 * starts the first check. A finished check has its reply compared with currentVersion_ and the
 * status and link set to match; a failed one brings up Retry, whose click leads back to
 * StartCheck.
 */
#include "update/update_page.h"

#include "core/dialog_template.h"
#include "update/link_button.h"
#include "update/version_compare.h"
#include "update/version_info.h"

#include <platform/qt/qt_dispatcher.h>

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using options::LanText;

CCheckForUpdatePage::CCheckForUpdatePage(std::wstring updateAddress, std::wstring versionText,
                                         std::wstring siteAddress, QWidget* parent)
    : QWidget(parent),
      updateAddress_(std::move(updateAddress)),
      siteAddress_(std::move(siteAddress)),
      currentVersion_(options::ProductVersionOf(versionText))
{
    const options::DialogTemplate layout(this, L"MS Shell Dlg", 299, 183);
    layout.add<QGroupBox>(7, 0, 285, 176);
    version_ = layout.add<QLabel>(15, 12, 263, 12, "currentVersion");
    status_ = layout.add<QLabel>(15, 27, 263, 12, "status");
    QPalette red = status_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    status_->setPalette(red);
    siteLink_ = layout.add<options::LinkButton>(15, 41, 263, 14, "siteLink");
    progress_ = layout.add<QProgressBar>(15, 55, 263, 10, "progress");
    progress_->setTextVisible(false);
    progress_->setRange(0, 100);
    developer_ = layout.add<QLabel>(17, 73, 259, 65);
    developer_->setWordWrap(true);
    developer_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shutdown_ = layout.add<QLabel>(19, 142, 261, 14, "shutdown");
    retry_ = layout.add<QPushButton>(226, 160, 54, 15, "retry");
    // Keeps Enter in an enclosing dialog from pressing Retry.
    retry_->setAutoDefault(false);
    connect(retry_, &QPushButton::clicked, this, [this] { StartCheck(); });

    platform::qt::bindWindow(this, [this](UINT msg, WPARAM, LPARAM) { return OnMessage(msg); });

    setWindowTitle(LanText(L"IDS_CHECK_FOR_UPDATE"));
    version_->setText(LanText(L"DLL_OPT_CURVER", currentVersion_));
    developer_->setText(LanText(L"DLL_DEV"));
    // Without a site address the constructor ends here, before StartCheck, and the page shows only
    // the version and developer texts.
    if (siteAddress_.empty()) {
        for (QWidget* w : {static_cast<QWidget*>(retry_), static_cast<QWidget*>(status_),
                           static_cast<QWidget*>(siteLink_), static_cast<QWidget*>(progress_)})
            w->hide();
        return;
    }
    retry_->setText(LanText(L"DLL_UPDATE_RETRY"));
    siteLink_->setText(QString::fromStdWString(siteAddress_));
    siteLink_->SetTarget(QString::fromStdWString(siteAddress_));
    siteLink_->setToolTip(LanText(L"DLL_UPDATE_VISIT", siteAddress_));
    StartCheck();
}

CCheckForUpdatePage::~CCheckForUpdatePage()
{
    // The worker posts to this page: its thread ends before the page does.
    worker_.Stop();
}

void CCheckForUpdatePage::StartCheck()
{
    // Start also refuses while another page's check runs; the widgets then stay as they are. The
    // report is a posted message, so even a check that ends at once is handled only after the
    // lines below have run.
    if (!worker_.Start(updateAddress_, platform::qt::windowOf(this)))
        return;
    progress_->show();
    progress_->setRange(0, 0);  // an endless animation while the check runs
    retry_->hide();
    status_->setText(LanText(L"DLL_UPDATE_CHECKING"));
}

// Blocks the GUI thread until the worker's thread has ended. The page stays usable afterwards,
// since Start clears the worker's stop flag again.
void CCheckForUpdatePage::WaitForCheck()
{
    shutdown_->setText(LanText(L"DLL_UPDATE_SHUTDOWN"));
    worker_.Stop();
}

LRESULT CCheckForUpdatePage::OnMessage(UINT msg)
{
    if (msg == options::WM_UPDATE_DONE)
        OnCheckDone();
    else if (msg == options::WM_UPDATE_CHECK_FAILED)
        OnCheckFailed();
    return 0;
}

void CCheckForUpdatePage::OnCheckDone()
{
    // An answer other than 200 leaves the last answer in place.
    if (std::optional<std::wstring> reply = worker_.TakeReply())
        replyBuffer_ = std::move(*reply);
    // On a first check answered with 404, replyBuffer_ is still empty, holds no "=" and gives
    // CheckFailed. After an earlier 200, the same 404 has the earlier text evaluated again.
    const options::ReplyEvaluation result = options::EvaluateReply(replyBuffer_, currentVersion_);
    switch (result.verdict) {
    case options::UpdateVerdict::CheckFailed:
        OnCheckFailed();
        return;
    case options::UpdateVerdict::NewerAvailable:
        status_->setText(LanText(L"DLL_UPDATE_ISLATEST", result.remoteText));
        siteLink_->setText(LanText(L"DLL_UPDATE_DWLATEST", siteAddress_));
        break;
    case options::UpdateVerdict::CurrentIsLatest:
        status_->setText(LanText(L"DLL_UPDATE_CURISLATEST"));
        siteLink_->setText(LanText(L"DLL_UPDATE_MORE", siteAddress_));
        break;
    }
    StopMarquee();
    progress_->hide();
    retry_->hide();
}

void CCheckForUpdatePage::OnCheckFailed()
{
    // The progress bar stays visible here, standing at zero, while a completed check hides it.
    status_->setText(LanText(L"DLL_UPDATE_CHECKFAILED"));
    StopMarquee();
    retry_->show();
}

void CCheckForUpdatePage::StopMarquee()
{
    // A range of 0 to 0 is what makes QProgressBar animate without end, so giving it a real range
    // stops the animation.
    progress_->setRange(0, 100);
    progress_->setValue(0);
}
