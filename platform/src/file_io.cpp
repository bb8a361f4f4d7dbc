#include <platform/paths.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <limits>
#include <map>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {

namespace {

std::error_code lastError()
{
    return {errno, std::generic_category()};
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    FileDescriptor& operator=(FileDescriptor&&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the descriptor to another owner.
    int release() { return std::exchange(fd_, -1); }
    // Closes now, so that a failing close (a late write error) is seen.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view kTempMark = ".tmp-";

// The process number in a temporary file name of ours, ".NAME.tmp-PID-N-XXXX"
// (N decimal, XXXX hexadecimal); nullopt for any other name.
std::optional<pid_t> tempFileWriter(std::string_view name)
{
    const std::size_t mark = name.rfind(kTempMark);
    if (name.size() < 2 || name.front() != '.' || mark == std::string_view::npos || mark < 2)
        return std::nullopt;
    std::string_view rest = name.substr(mark + kTempMark.size());
    auto field = [&rest](bool hex) -> std::optional<unsigned long long> {
        const std::size_t end = std::min(rest.find('-'), rest.size());
        const std::string_view digits = rest.substr(0, end);
        if (digits.empty() || digits.size() > 12 ||
            !std::all_of(digits.begin(), digits.end(), [hex](char c) {
                return (c >= '0' && c <= '9') || (hex && c >= 'a' && c <= 'f');
            }))
            return std::nullopt;
        rest.remove_prefix(std::min(end + 1, rest.size()));
        return std::stoull(std::string(digits), nullptr, hex ? 16 : 10);
    };
    const auto pid = field(false);
    const auto counter = field(false);
    const auto ticks = field(true);
    if (!pid || !counter || !ticks || !rest.empty() || *pid == 0 || *pid > 0x7FFFFFFFull)
        return std::nullopt;
    return static_cast<pid_t>(*pid);
}

// When the process of that number started, in seconds since the epoch;
// nullopt when it cannot be told.
std::optional<double> processStart(pid_t pid)
{
    const std::optional<std::string> stat = readFileBytes("/proc/" + std::to_string(pid) + "/stat");
    const std::optional<std::string> system = readFileBytes("/proc/stat");
    if (!stat || !system)
        return std::nullopt;
    // The fields after the command name, which may hold spaces and ')'.
    const std::size_t nameEnd = stat->rfind(')');
    const std::size_t bootLine = system->find("\nbtime ");
    if (nameEnd == std::string::npos || bootLine == std::string::npos)
        return std::nullopt;
    std::istringstream fields(stat->substr(nameEnd + 1));
    std::string field;
    // The start time is the 22nd field; the text after ')' begins with the 3rd.
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    if (!fields)
        return std::nullopt;
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    const double boot = std::strtod(system->c_str() + bootLine + 7, nullptr);
    return ticksPerSecond > 0 ? boot + std::strtod(field.c_str(), nullptr) / static_cast<double>(ticksPerSecond)
                              : std::optional<double>();
}

// Removes the temporary files of ours in folder that no writer will finish:
// their process has ended, or a process of the same number started after
// the file was last written (the number was reused). A writer that was
// killed leaves such files behind; a write still going on is left alone.
void removeStaleTempFiles(const fs::path& folder)
{
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::unique_ptr<DIR, int (*)(DIR*)> entries(dir.valid() ? ::fdopendir(dir.get()) : nullptr, ::closedir);
    if (!entries)
        return;
    dir.release();  // closed with entries
    std::map<pid_t, std::optional<double>> starts;  // nullopt: not running
    while (const dirent* entry = ::readdir(entries.get())) {
        const std::optional<pid_t> pid = tempFileWriter(entry->d_name);
        if (!pid)
            continue;
        struct stat info {};
        if (::fstatat(::dirfd(entries.get()), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode))
            continue;
        auto [start, added] = starts.try_emplace(*pid);
        if (added) {
            const bool running = ::kill(*pid, 0) == 0 || errno == EPERM;
            // A running process whose start cannot be read counts as older
            // than anything: its files are kept.
            start->second = running ? processStart(*pid).value_or(0.0) : std::optional<double>();
        }
        // A second of slack: the boot time is kept in whole seconds.
        const double written = static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec * 1e-9;
        if (!start->second || written < *start->second - 1.0)
            ::unlinkat(::dirfd(entries.get()), entry->d_name, 0);
    }
}

// A file beside target that is written first and then renamed into place. Its
// name is hidden and unique; the file is removed unless it was moved away.
// Stale files of this kind in the same folder are removed first.
class TempFile {
public:
    TempFile(const fs::path& target, std::error_code& ec)
    {
        removeStaleTempFiles(target.parent_path());
        static std::atomic<unsigned> counter{0};
        // Leave room for the suffix within the 255-byte name limit.
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on
        // "." + string in optimised builds.
        std::string base(1, '.');
        base.append(target.filename().native(), 0, 200);
        base.append(kTempMark);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto ticks = static_cast<unsigned long long>(
                std::chrono::steady_clock::now().time_since_epoch().count());
            char suffix[64];
            std::snprintf(suffix, sizeof suffix, "%d-%u-%llx", static_cast<int>(::getpid()), counter++,
                          ticks & 0xFFFFFFull);
            path_ = target.parent_path() / (base + suffix);
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                fd_ = std::make_unique<FileDescriptor>(fd);
                return;
            }
            if (errno != EEXIST) {
                ec = lastError();
                return;
            }
        }
        ec = std::make_error_code(std::errc::file_exists);
    }
    ~TempFile()
    {
        if (fd_ && !moved_)
            ::unlink(path_.c_str());
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_->get(); }
    const fs::path& path() const { return path_; }

    // Flushes the contents to disk and closes the file.
    bool finish(std::error_code& ec)
    {
        if (::fsync(fd_->get()) != 0 || !fd_->close()) {
            ec = lastError();
            return false;
        }
        return true;
    }
    // The file now lives under another name.
    void moved() { moved_ = true; }

private:
    fs::path path_;
    std::unique_ptr<FileDescriptor> fd_;
    bool moved_ = false;
};

enum class Publish { Renamed, Linked, Existed, Failed };

// Gives the finished file temp the name to, unless to exists by then.
Publish publishNoReplace(const fs::path& temp, const fs::path& to)
{
    if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return Publish::Renamed;
    if (errno == EEXIST)
        return Publish::Existed;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return Publish::Failed;
    // File systems without the no-replace rename still refuse to link over
    // an existing name.
    if (::link(temp.c_str(), to.c_str()) == 0)
        return Publish::Linked;
    return errno == EEXIST ? Publish::Existed : Publish::Failed;
}

bool copyFileNoOverwrite(const fs::path& from, const fs::path& to)
{
    std::error_code statusError;
    if (fs::exists(fs::symlink_status(to, statusError)))
        return true;
    FileDescriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (!source.valid() || ::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    // Copy into a temporary file first, so that a failed copy never leaves a
    // partial file that later runs would take for a finished one.
    std::error_code ec;
    TempFile temp(to, ec);
    if (ec)
        return false;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || !writeAll(temp.fd(), std::string_view(buffer, static_cast<std::size_t>(got))))
            return false;
        if (got == 0)
            break;
    }
    if (::fchmod(temp.fd(), info.st_mode & 0777) != 0 || !temp.finish(ec))
        return false;
    const Publish published = publishNoReplace(temp.path(), to);
    if (published == Publish::Renamed)
        temp.moved();
    return published != Publish::Failed;
}

// O_NONBLOCK keeps a FIFO from blocking the open; only regular files are read.
FileDescriptor openRegularFile(const fs::path& path, struct stat& info)
{
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.valid() && (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)))
        return FileDescriptor(-1);
    return file;
}

bool isWithin(const fs::path& inner, const fs::path& outer)
{
    auto [outerEnd, innerIt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return outerEnd == outer.end();
}

}  // namespace

std::optional<std::string> readFileHead(const fs::path& path, std::size_t count)
{
    struct stat info {};
    FileDescriptor file = openRegularFile(path, info);
    if (!file.valid())
        return std::nullopt;
    std::string bytes(count, '\0');
    std::size_t have = 0;
    while (have < count) {
        const ssize_t got = ::read(file.get(), bytes.data() + have, count - have);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        have += static_cast<std::size_t>(got);
    }
    bytes.resize(have);
    return bytes;
}

std::optional<std::string> readFileBytes(const fs::path& path)
{
    bool tooLarge = false;
    return readFileBytes(path, std::numeric_limits<std::uintmax_t>::max(), tooLarge);
}

std::optional<std::string> readFileBytes(const fs::path& path, std::uintmax_t maxBytes, bool& tooLarge)
{
    tooLarge = false;
    struct stat info {};
    FileDescriptor file = openRegularFile(path, info);
    if (!file.valid())
        return std::nullopt;
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        tooLarge = true;
        return std::nullopt;
    }
    std::string bytes;
    if (info.st_size > 0)
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        if (static_cast<std::uintmax_t>(got) > maxBytes - bytes.size()) {
            tooLarge = true;
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

bool replaceFileAtomically(const fs::path& target, std::string_view bytes, std::error_code& ec)
{
    ec.clear();
    if (target.filename().empty() || target.filename() == "." || target.filename() == "..") {
        ec = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    const fs::path folder = target.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec)
            return false;
    }
    TempFile temp(target, ec);
    if (ec)
        return false;
    if (!writeAll(temp.fd(), bytes)) {
        ec = lastError();
        return false;
    }
    // A replaced file keeps its permissions; a new one gets 0666 less umask.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchmod(temp.fd(), old.st_mode & 07777) != 0) {
        ec = lastError();
        return false;
    }
    if (!temp.finish(ec))
        return false;
    if (::rename(temp.path().c_str(), target.c_str()) != 0) {
        ec = lastError();
        return false;
    }
    temp.moved();
    syncFolder(folder);
    return true;
}

bool replaceFileAtomically(const fs::path& target, std::string_view bytes)
{
    std::error_code ec;
    return replaceFileAtomically(target, bytes, ec);
}

void syncFolder(const fs::path& folder)
{
    // Makes a rename itself durable. Some file systems refuse fsync on a
    // folder; the file is in place by then either way.
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.valid())
        ::fsync(dir.get());
}

bool copyNoOverwrite(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    const fs::file_status status = fs::status(from, ec);
    if (fs::is_regular_file(status))
        return copyFileNoOverwrite(from, to);
    if (!fs::is_directory(status))
        return false;
    // Copying a folder into itself would never end.
    const fs::path canonicalFrom = fs::weakly_canonical(from, ec);
    const fs::path canonicalTo = ec ? fs::path() : fs::weakly_canonical(to, ec);
    if (ec || isWithin(canonicalTo, canonicalFrom))
        return false;
    if (!createFolders(to))
        return false;
    bool ok = true;
    fs::recursive_directory_iterator it(from, ec);
    if (ec)
        return false;
    for (const fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            return false;
        const fs::path dest = to / it->path().lexically_relative(from);
        std::error_code typeError;
        fs::file_status entry = it->symlink_status(typeError);
        if (fs::is_symlink(entry)) {
            entry = it->status(typeError);
            if (fs::is_directory(entry))
                continue;  // linked folders are not followed: they may loop
        }
        if (fs::is_directory(entry))
            ok = createFolders(dest) && ok;
        else if (fs::is_regular_file(entry))
            ok = copyFileNoOverwrite(it->path(), dest) && ok;
    }
    return ok && !ec;
}

}  // namespace platform
