#pragma once
// The texts the program page shows for its program files. Translators write
// the language texts, so none is used as a printf format: a text names at
// most one program, in its first "%s", and every other "%" is shown as it
// stands.
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrel::program {

// The controller's editing takes texts of at most this many characters.
constexpr int kMaxKeyInText = 1023;
// A message box text is cut to this many characters.
constexpr std::size_t kMaxMessageText = 99;

// text with its first "%s" (or "%ls", "%S") replaced by name, cut to
// kMaxMessageText characters. "%%" is kept as two characters.
std::wstring FillProgramName(std::wstring_view text, std::wstring_view name);

// The language text of key with the program name filled in, in a box.
void ShowProgramBox(const wchar_t* key, const QString& name);
// The language text of key as it stands, in a box.
void ShowTextBox(const wchar_t* key);

}  // namespace ostrel::program
