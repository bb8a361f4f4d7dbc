#pragma once
// The main program's file dialogs, modal over the active window. filter is
// a Qt name filter list ("CNC (*.cnc);;Text (*.txt)"); a name typed without
// extension gets defaultSuffix. Nothing when the user cancels.
#include <QString>

#include <filesystem>
#include <optional>

// An existing file.
std::optional<std::filesystem::path> ChooseFileToOpen(const QString& defaultSuffix, const QString& filter);
// A file in an existing folder; replacing a file is confirmed first.
std::optional<std::filesystem::path> ChooseFileToSave(const QString& defaultSuffix, const QString& filter);
