/*
 * Shows a tool's diameter and length for editing and keeps new values only if they pass the
 * limits. The constructor fills the boxes and range labels; onOk() parses the boxes, checks them
 * with CheckTool() and either shows the message or stores both sizes and accepts. Until then
 * diameter() and length() give the values passed in.
 */
#include "toolparam/tool_param_dlg.h"

#include "core/config_file.h"
#include "core/dialog_template.h"
#include "toolparam/tool_limits.h"

#include <platform/notifier.h>
#include <platform/text_number.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using options::LanText;

CToolParamDlg::CToolParamDlg(float diameter, float length, int mode, QWidget* parent)
    : QDialog(parent), diameter_(diameter), length_(length)
{
    const options::DialogTemplate layout(this, L"Microsoft Sans Serif", 206, 119);
    // Only the low byte of mode counts: 1 gives the new-tool title, 256 the edit title.
    setWindowTitle(LanText((mode & 0xFF) != 0 ? L"IDC_TOOLS_PARAM_TITLE_NEW" : L"IDC_TOOLS_PARAM_TITLE_EDIT"));
    ok_ = layout.add<QPushButton>(39, 98, 50, 14);
    ok_->setText(QStringLiteral("OK"));
    ok_->setDefault(true);
    auto* cancel = layout.add<QPushButton>(113, 98, 50, 14);
    cancel->setText(QStringLiteral("Cancel"));
    connect(ok_, &QPushButton::clicked, this, &CToolParamDlg::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    const options::ToolLimits limits = options::ReadToolLimits(options::ReadConfig());
    layout.add<QLabel>(28, 24, 32, 8)->setText(LanText(L"IDC_TOOLS_DIA_STATIC"));
    diameterBox_ = layout.add<QLineEdit>(71, 22, 40, 14);
    // onOk() reads this text back, so even an unedited size returns as the text gives it, not as
    // the float passed in.
    diameterBox_->setText(QString::fromStdWString(platform::fixedText(diameter, 3)));
    diameterRange_ = layout.add<QLabel>(136, 24, 44, 8);
    diameterRange_->setText(QString::fromStdWString(options::RangeLabel(limits.minDia, limits.maxDia)));
    layout.add<QLabel>(28, 68, 32, 8)->setText(LanText(L"IDC_TOOLS_LENGTH_STATIC"));
    lengthBox_ = layout.add<QLineEdit>(70, 66, 40, 14);
    lengthBox_->setText(QString::fromStdWString(platform::fixedText(length, 3)));
    lengthRange_ = layout.add<QLabel>(136, 68, 44, 8);
    lengthRange_->setText(QString::fromStdWString(options::RangeLabel(limits.minLen, limits.maxLen)));
}

void CToolParamDlg::onOk()
{
    // Narrowing to float comes before the check: 100.000001 becomes 100 and passes a maximum of
    // 100.
    const auto diameter = static_cast<float>(platform::textToDouble(diameterBox_->text().toStdWString()));
    const auto length = static_cast<float>(platform::textToDouble(lengthBox_->text().toStdWString()));
    // The limits are read again: config.ini may have changed while the dialog was open.
    const options::ToolLimits limits = options::ReadToolLimits(options::ReadConfig());
    // Both sizes must pass; a refusal leaves diameter_, length_ and the typed texts as they are.
    if (const auto refused = options::CheckTool(diameter, length, limits)) {
        platform::messageBox(*refused);
        return;
    }
    diameter_ = diameter;
    length_ = length;
    accept();
}
