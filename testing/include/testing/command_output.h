#pragma once
// Runs a shell command and collects what it writes to standard output, for
// tests that drive a tool as a separate process.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct CommandOutput {
    int status = -1;  // the exit status; -1 when it did not exit normally
    std::string output;
};

inline CommandOutput RunCommand(const std::string& command)
{
    CommandOutput run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testing_support
