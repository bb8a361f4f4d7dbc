#pragma once
// The update page: shows the installed version, asks the update address for
// the latest one on a worker thread and says whether a newer version exists,
// with a link to the site. Lives on the GUI thread; the worker reports by
// posting messages to the page's window handle.
#include "update/update_check_thread.h"

#include <QWidget>

#include <string>

class QLabel;
class QProgressBar;
class QPushButton;

namespace options {
class LinkButton;
}

class CCheckForUpdatePage : public QWidget {
public:
    // versionText as GetVerInfo builds it; an empty siteAddress shows no
    // check at all.
    CCheckForUpdatePage(std::wstring updateAddress, std::wstring versionText, std::wstring siteAddress,
                        QWidget* parent = nullptr);
    ~CCheckForUpdatePage() override;

    // Also the Retry button's handler; does nothing while a check runs.
    void StartCheck();
    // Before the sheet closes: says so, ends a running check and waits for
    // its thread.
    void WaitForCheck();

private:
    LRESULT OnMessage(UINT msg);
    void OnCheckDone();
    void OnCheckFailed();
    void StopMarquee();

    std::wstring updateAddress_;
    std::wstring siteAddress_;
    std::wstring currentVersion_;
    std::wstring replyBuffer_;  // the last answer with status 200

    QLabel* version_;
    QLabel* status_;
    options::LinkButton* siteLink_;
    QProgressBar* progress_;
    QLabel* developer_;
    QLabel* shutdown_;
    QPushButton* retry_;

    options::UpdateCheckThread worker_;
};
