#pragma once
// LOGGER::CLogger: prepares a dated log file in a log folder (the folder is
// created, the file is not). Nothing writes log lines through it; developer
// traces go through platform/log.h. The library's static logger prepares
// <app-data>/NCSimData/log/ when the library is loaded.
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>

namespace LOGGER {

class CLogger {
public:
    // An empty folder is <app-data>/NCSimData; an empty file name is the
    // local date and time (DatedFileName).
    CLogger(unsigned char level, int secondSetting, std::filesystem::path folder, std::string fileName);
    virtual ~CLogger() = default;
    CLogger(const CLogger&) = delete;
    CLogger& operator=(const CLogger&) = delete;

    // "%04d%02d%02d_%02d%02d%02d.log" of year, month, day, hour, minute, second.
    static std::string DatedFileName(const std::tm& time);

    unsigned char GetLevel() const { return level_; }
    int GetSecondSetting() const { return secondSetting_; }
    const std::filesystem::path& GetFolder() const { return folder_; }
    const std::string& GetFileName() const { return fileName_; }
    const std::filesystem::path& GetFullPath() const { return fullPath_; }

private:
    unsigned char level_;
    int secondSetting_;
    std::filesystem::path folder_;
    std::string fileName_;
    std::filesystem::path fullPath_;
    std::mutex lock_;  // for writers of log lines; nothing takes it yet
};

// <app-data>/NCSimData/log/
std::filesystem::path DefaultLogFolder();

}  // namespace LOGGER
