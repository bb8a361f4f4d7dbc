/*
 * Turns the command line into a DeveloperOptions record in one pass, then checks the rules that
 * involve the finished values, so the order of the options does not matter.
 */
#include "app/developer_options.h"

bool ParseDeveloperOptions(const std::vector<std::string>& arguments, DeveloperOptions& options, std::string& error) {
    options = {};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An option that is last and lacks its value fails this test and the next ones, and ends
        // as an unknown argument.
        if (argument == "--screenshot" && i + 1 < arguments.size() && !options.screenshot.empty()) {
            error = "--screenshot given twice";
            return false;
        }
        if (argument == "--screenshot" && i + 1 < arguments.size()) {
            options.screenshot = arguments[++i];
        } else if (argument == "--run" && i + 1 < arguments.size()) {
            options.run = arguments[++i];
        } else if (argument == "--quit") {
            options.quit = true;
        } else {
            error = "unknown argument: " + argument;
            return false;
        }
    }
    if (options.quit && options.screenshot.empty()) {
        error = "--quit needs --screenshot";
        return false;
    }
    const std::string& file = options.screenshot;
    // The length test comes first because size() - 4 would wrap on shorter names. "a.png" passes
    // with 5 characters; ".png" alone and "a.PNG" are refused.
    if (!file.empty() && (file.size() < 5 || file.compare(file.size() - 4, 4, ".png") != 0)) {
        error = "the screenshot must be a .png file";
        return false;
    }
    return true;
}
