#pragma once
// A program folder like the build's (every entry linked) whose English
// language file differs in one text: for tests of how a translation is
// shown, whatever it holds.
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_support {

// Fills folder from build; "key=" in language\enu.ini gets text.
inline void makeTranslatedProgramFolder(const std::filesystem::path& build, const std::filesystem::path& folder,
                                        const std::string& key, const std::string& text)
{
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(build))
        if (entry.path().filename() != "language")
            fs::create_directory_symlink(entry.path(), folder / entry.path().filename());
    fs::create_directory(folder / "language");
    fs::create_symlink(build / "language" / "chs.ini", folder / "language" / "chs.ini");
    std::ifstream in(build / "language" / "enu.ini");
    std::ofstream out(folder / "language" / "enu.ini");
    const std::string prefix = key + "=";
    for (std::string line; std::getline(in, line);)
        out << (line.rfind(prefix, 0) == 0 ? prefix + text : line) << "\n";
}

}  // namespace testing_support
