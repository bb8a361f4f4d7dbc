#pragma once
// The texts the program page shows for its program files: the frame's
// program texts, and the editing limit of the key-in line.
#include <panelframe/program_texts.h>

namespace ostrel::program {

// The controller's editing takes texts of at most this many characters.
constexpr int kMaxKeyInText = 1023;

using panelframe::FillProgramName;
using panelframe::kMaxMessageText;
using panelframe::ShowProgramBox;
using panelframe::ShowTextBox;

}  // namespace ostrel::program
