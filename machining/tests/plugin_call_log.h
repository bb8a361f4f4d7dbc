#pragma once
// The calls the test plug-ins log (one line each, "<kind> <call>") into the
// file named by PANELHOST_LOG, which this object sets for its lifetime.
#include <QtGlobal>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace shell_test {

class PluginCallLog {
public:
    explicit PluginCallLog(std::filesystem::path path) : path_(std::move(path)) {
        qputenv("PANELHOST_LOG", QByteArray::fromStdString(path_.string()));
    }
    ~PluginCallLog() { qunsetenv("PANELHOST_LOG"); }
    PluginCallLog(const PluginCallLog&) = delete;
    PluginCallLog& operator=(const PluginCallLog&) = delete;

    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    void Clear() const { std::filesystem::remove(path_); }

private:
    std::filesystem::path path_;
};

}  // namespace shell_test
