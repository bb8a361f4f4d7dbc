#pragma once
// Runs one of the program folder's tools as a developer would, with its
// standard output and error together.
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace engine_test {

struct ToolRun {
    int status = -1;  // as pclose gives it
    std::string output;

    int exitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

inline ToolRun runTool(const std::string& tool, const std::string& arguments) {
    ToolRun run;
    const std::string command = std::string(NCSIM_BIN_DIR) + "/" + tool + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    run.status = pclose(pipe);
    return run;
}

}  // namespace engine_test
