/*
 * Builds a page of up to three links above a read-only text box. A link gets its text and target,
 * or is hidden when its address is empty; widths are set last, from the final texts. Clicks are
 * left to LinkButton, which checks the target at that moment.
 */
#include "update/about_page.h"

#include "core/dialog_template.h"
#include "update/link_button.h"

#include <QGroupBox>
#include <QPlainTextEdit>

using options::LanText;
using options::LinkButton;

namespace {

void ShowMailLink(LinkButton* link, const std::wstring& address)
{
    if (address.empty()) {
        link->hide();
        return;
    }
    link->setText(LanText(L"DLL_ABOUT_CONTACT", address));
    link->setToolTip(link->text());
    // The scheme is added here, so the address must come without one; LinkButton would not open a
    // bare address.
    link->SetTarget(QStringLiteral("mailto:") + QString::fromStdWString(address));
}

}  // namespace

CAboutDlg::CAboutDlg(const std::wstring& siteAddress, const std::wstring& email1, const std::wstring& email2,
                     std::wstring aboutText, QWidget* parent)
    : QWidget(parent), aboutText_(std::move(aboutText))
{
    const options::DialogTemplate layout(this, L"MS Shell Dlg", 299, 183);
    feedback_ = layout.add<QGroupBox>(5, 3, 289, 65);
    site_ = layout.add<LinkButton>(10, 14, 196, 14, "siteLink");
    mail1_ = layout.add<LinkButton>(10, 32, 196, 14, "mailLink1");
    mail2_ = layout.add<LinkButton>(10, 50, 196, 14, "mailLink2");
    text_ = layout.add<QPlainTextEdit>(6, 72, 288, 98, "aboutText");
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    setWindowTitle(LanText(L"IDC_STC_FEEDBACK"));
    feedback_->setTitle(LanText(L"IDC_STC_FEEDBACK"));
    if (siteAddress.empty()) {
        site_->hide();
    } else {
        site_->setText(QString::fromStdWString(siteAddress));
        // The shown text is also the target: an address without a scheme is displayed, but a click
        // opens nothing.
        site_->SetTarget(site_->text());
        site_->setToolTip(LanText(L"DLL_UPDATE_VISIT"));
    }
    ShowMailLink(mail1_, email1);
    ShowMailLink(mail2_, email2);
    // Must follow the setText() calls, since the width comes from the text; a hidden link has none
    // and shrinks to 2 pixels.
    for (LinkButton* link : {site_, mail1_, mail2_})
        link->SizeToText();
    // The version text's lines end in "\r\n"; the edit box wants bare breaks.
    text_->setPlainText(QString::fromStdWString(aboutText_).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
