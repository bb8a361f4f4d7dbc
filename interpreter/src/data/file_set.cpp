/*
 * Makes several file writes count as one by letting a single atomic write, that of the marker,
 * decide. ReplaceFileSet clears up after an earlier save, stages every member, writes the marker
 * and passes to Complete. Recovery enters the same Complete with the names read from the marker,
 * so a broken-off rename pass is simply run again. Both public entry points hold g_setSave, which
 * RecoverLocked expects to be held already.
 */
#include "data/file_set.h"

#include <atomic>
#include <mutex>
#include <sstream>
#include <system_error>

#include <platform/paths.h>

namespace lomdrak {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMarkerName = ".fileset.commit";

std::atomic<void (*)(int)> g_stepObserver{nullptr};
std::mutex g_setSave;

// For offset.dat this gives .offset.dat.new in the same folder, so the later rename stays within
// one directory.
fs::path Staged(const fs::path& target) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on
    // "." + string in optimised builds.
    std::string name(1, '.');
    name.append(target.filename().string());
    name.append(".new");
    return target.parent_path() / name;
}

void StepDone(int& step) {
    ++step;
    if (auto observer = g_stepObserver.load()) observer(step);
}

// The file names a marker holds, one a line; only plain names are taken.
std::vector<std::string> MarkedNames(const std::string& text) {
    std::vector<std::string> names;
    std::istringstream lines(text);
    for (std::string name; std::getline(lines, name);) {
        if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos)
            names.push_back(name);
    }
    return names;
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// Renames the staged files the marker names into place, then drops the
// marker; false (marker kept for the next try) when a rename fails.
bool Complete(const fs::path& folder, const std::vector<std::string>& names, int& step) {
    bool done = true;
    for (const std::string& name : names) {
        const fs::path staged = Staged(folder / name);
        std::error_code ec;
        // A staged file that is gone was already renamed by an earlier pass. If a crash came after
        // the first of two renames, the next pass skips the first and renames the second.
        if (fs::exists(fs::symlink_status(staged, ec))) {
            fs::rename(staged, folder / name, ec);
            if (ec) done = false;
        }
        StepDone(step);
    }
    if (!done) return false;
    // The renames are flushed before the marker goes. Otherwise a crash could keep the removal but
    // lose a rename, and recovery would then discard the new content as uncommitted.
    platform::syncFolder(folder);
    RemoveQuietly(folder / kMarkerName);
    platform::syncFolder(folder);
    return true;
}

void RecoverLocked(const fs::path& folder) {
    const fs::path marker = folder / kMarkerName;
    if (const auto text = platform::readFileBytes(marker)) {
        int step = 0;
        Complete(folder, MarkedNames(*text), step);
        return;
    }
    // Never committed: the old files stand; the staged ones go.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test demands at least one character between the dot and the suffix: .a.new
        // has six and qualifies, ..new has five and does not.
        if (name.size() > 5 && name.front() == '.' && name.ends_with(".new") && it->is_regular_file(ec))
            RemoveQuietly(it->path());
    }
}

}  // namespace

bool ReplaceFileSet(const std::vector<FileSetMember>& members) {
    if (members.empty()) return true;
    std::lock_guard lock(g_setSave);
    const fs::path folder = members.front().target.parent_path();
    // Must come before staging, since a leftover marker would otherwise commit the new staged
    // files one by one before the set is complete.
    RecoverLocked(folder);
    int step = 0;
    std::string names;
    for (const FileSetMember& member : members) {
        if (!member.write(Staged(member.target))) {
            // Goes over all members, including those not yet staged; removing a missing file does
            // nothing.
            for (const FileSetMember& written : members) RemoveQuietly(Staged(written.target));
            return false;
        }
        names += member.target.filename().string() + "\n";
        StepDone(step);
    }
    if (!platform::replaceFileAtomically(folder / kMarkerName, names)) {
        for (const FileSetMember& member : members) RemoveQuietly(Staged(member.target));
        return false;
    }
    StepDone(step);
    return Complete(folder, MarkedNames(names), step);
}

void RecoverFileSet(const fs::path& folder) {
    std::lock_guard lock(g_setSave);
    RecoverLocked(folder);
}

void SetFileSetStepObserver(void (*observer)(int step)) { g_stepObserver.store(observer); }

}  // namespace lomdrak
