#pragma once
// Runs the built nctrace on a program file, as a user would from a shell:
// its standard output and its exit status (-1 when it could not run).
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

inline std::string RunNctrace(const std::string& options, const std::filesystem::path& program, int& status) {
    const std::string command = std::string("'") + (std::filesystem::path(NCSIM_BIN_DIR) / "nctrace").string() +
                                "' " + options + " '" + program.string() + "'";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    const int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}
