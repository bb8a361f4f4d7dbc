/*
 * Builds a dialog with icon tabs above a row of OK, Cancel and Apply, leaving the pages and the OK
 * action to its user. The constructor creates tabs and buttons first and then wires only Cancel;
 * addPage() and setButtonTexts() fill in the rest.
 */
#include "sheet/notebook_sheet.h"

#include "core/dialog_template.h"
#include "core/pictures.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace options {
namespace {

constexpr int kSheetIcon = 128;
constexpr int kPageIcons = 159;
constexpr int kPageIcons16Bit = 143;  // the strip drawn for 16-bit displays
constexpr int kIconSide = 32;

int PageIconStrip()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen, or at a depth such as 24 or 32, strip 159 is used.
    return screen != nullptr && screen->depth() == 16 ? kPageIcons16Bit : kPageIcons;
}

}  // namespace

NotebookSheet::NotebookSheet(QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this))
{
    // The buttons beside the pages are in the pages' font.
    setFont(DialogFont(L"MS Shell Dlg"));
    setWindowIcon(QIcon(LoadPicture(kSheetIcon)));
    tabs_->setIconSize(QSize(kIconSide, kIconSide));
    tabs_->setDocumentMode(true);
    // Apply has nothing to do: the pages never report a change before OK.
    applyButton()->setEnabled(false);
    okButton()->setObjectName(QStringLiteral("ok"));
    cancelButton()->setObjectName(QStringLiteral("cancel"));
    applyButton()->setObjectName(QStringLiteral("apply"));
    // OK is not connected here: a derived class must connect okButton(), or a click on it does
    // nothing.
    connect(cancelButton(), &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons_);
    // The dialog keeps to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void NotebookSheet::addPage(QWidget* page, PageIcon icon, const QString& caption)
{
    // The enum value is the icon's index in the strip; a null pixmap leaves the tab without an
    // icon.
    tabs_->addTab(page, QIcon(StripIcon(PageIconStrip(), static_cast<int>(icon))), caption);
}

void NotebookSheet::setButtonTexts(const QString& ok, const QString& cancel, const QString& apply)
{
    okButton()->setText(ok);
    cancelButton()->setText(cancel);
    applyButton()->setText(apply);
}

QPushButton* NotebookSheet::okButton() const { return buttons_->button(QDialogButtonBox::Ok); }
QPushButton* NotebookSheet::cancelButton() const { return buttons_->button(QDialogButtonBox::Cancel); }
QPushButton* NotebookSheet::applyButton() const { return buttons_->button(QDialogButtonBox::Apply); }

}  // namespace options
