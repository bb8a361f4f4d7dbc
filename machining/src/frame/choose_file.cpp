/*
 * Runs a Qt file dialog over the active window and turns the choice into a filesystem path. The
 * open and save functions differ only in the modes they hand to one shared helper.
 */
#include "frame/choose_file.h"

#include <QApplication>
#include <QFileDialog>

namespace {

std::optional<std::filesystem::path> Choose(QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode,
                                            const QString& defaultSuffix, const QString& filter) {
    QFileDialog dialog(QApplication::activeWindow(), QString(), QString(), filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    dialog.setDefaultSuffix(defaultSuffix);
    // Cancelling and accepting with an empty selection both end in nullopt, so constFirst below
    // always has an element.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().constFirst().toStdWString());
}

}  // namespace

std::optional<std::filesystem::path> ChooseFileToOpen(const QString& defaultSuffix, const QString& filter) {
    return Choose(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, defaultSuffix, filter);
}

std::optional<std::filesystem::path> ChooseFileToSave(const QString& defaultSuffix, const QString& filter) {
    return Choose(QFileDialog::AcceptSave, QFileDialog::AnyFile, defaultSuffix, filter);
}
