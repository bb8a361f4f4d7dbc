#pragma once
// Opening our own help pages with the desktop's browser.
#include <cstdint>
#include <filesystem>

// Greater than 32 when the page was handed to the desktop (the shell's
// convention the callers test); 2 when it is missing or could not be opened.
std::intptr_t OpenHelpPage(const std::filesystem::path& page);
