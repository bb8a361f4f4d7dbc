#pragma once
// Program names ("O%04d") and the message texts that name a program, as
// every panel's program page shows them. Translators write the language
// texts, so none is used as a printf format: a text names at most one
// program, in its first "%s", and every other "%" is shown as it stands.
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace panelframe {

// A message box text is cut to this many characters.
constexpr std::size_t kMaxMessageText = 99;

// text with its first "%s" (or "%ls", "%S") replaced by name, cut to
// kMaxMessageText characters. "%%" is kept as two characters.
std::wstring FillProgramName(std::wstring_view text, std::wstring_view name);

// The language text of key with the program name filled in, in a box.
void ShowProgramBox(const wchar_t* key, const QString& name);
// The language text of key as it stands, in a box.
void ShowTextBox(const wchar_t* key);

QString ProgramName(int number);
// The controller's rule: "O" and at least one digit, digits only.
bool IsValidProgramName(const QString& text);
// The value of the digits of a valid program name; a value past int's range
// stays out of range of every program name.
int ProgramNumber(const QString& name);

}  // namespace panelframe
