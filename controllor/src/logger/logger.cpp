/*
 * Settles where a log goes: the constructor completes the folder, creates it, and joins it with
 * the file name into the full path. An empty file name is replaced by one made from the local
 * time.
 */
#include <controllor/logger.h>
#include <platform/log.h>
#include <platform/paths.h>

#include <cstdio>

namespace LOGGER {

namespace {

std::filesystem::path DataFolder() { return platform::appDataFolder() / "NCSimData"; }

}  // namespace

std::filesystem::path DefaultLogFolder() { return DataFolder() / "log" / ""; }

CLogger::CLogger(unsigned char level, int secondSetting, std::filesystem::path folder, std::string fileName)
    : level_(level), secondSetting_(secondSetting), folder_(std::move(folder)), fileName_(std::move(fileName)) {
    if (folder_.empty()) folder_ = DataFolder();
    // The empty part adds a trailing separator, so log becomes log/.
    if (folder_.has_filename()) folder_ /= "";
    if (!platform::createFolders(folder_)) platform::debugLog("The log folder cannot be created: " + folder_.string());
    if (fileName_.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        fileName_ = DatedFileName(local);
    }
    fullPath_ = folder_ / fileName_;
}

std::string CLogger::DatedFileName(const std::tm& time) {
    char name[64];
    // tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as 200001.
    std::snprintf(name, sizeof name, "%04d%02d%02d_%02d%02d%02d.log", time.tm_year + 1900, time.tm_mon + 1,
                  time.tm_mday, time.tm_hour, time.tm_min, time.tm_sec);
    return name;
}

}  // namespace LOGGER
