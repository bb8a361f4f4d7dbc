/*
 * Asks for a file name through an installed chooser if there is one, otherwise through a Qt dialog
 * set up from the FileChoice.
 */
#include "frame/file_dialogs.h"

#include <QFileDialog>

namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation. An empty function means no chooser.
FileChooser& InstalledChooser() {
    static FileChooser chooser;
    return chooser;
}

}  // namespace

QString ChooseFile(QWidget* parent, const FileChoice& choice) {
    if (const FileChooser& chooser = InstalledChooser()) return chooser(parent, choice);
    QFileDialog dialog(parent);
    dialog.setNameFilter(choice.filter);
    dialog.setDefaultSuffix(choice.suffix);
    if (choice.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

// Returns the replaced chooser, so a caller can put it back afterwards.
FileChooser SetFileChooser(FileChooser chooser) { return std::exchange(InstalledChooser(), std::move(chooser)); }
