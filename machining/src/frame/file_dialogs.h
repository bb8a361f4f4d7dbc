#pragma once
// The frame's file dialogs: an existing file to open, or a file to save
// (asking before overwriting). filter in the dialog's form
// ("Workpiece (*.wp)"), suffix the default extension without the dot. An
// empty path when cancelled. Tests install a chooser that answers at once.
#include <QString>

#include <functional>

class QWidget;

struct FileChoice {
    bool save = false;
    QString filter;
    QString suffix;
};
using FileChooser = std::function<QString(QWidget* parent, const FileChoice& choice)>;

QString ChooseFile(QWidget* parent, const FileChoice& choice);
// Installs chooser (empty: the dialogs again); returns the previous one.
FileChooser SetFileChooser(FileChooser chooser);
