/*
 * Runs socat as a child process that links two pseudo-terminals in a folder, and owns both that
 * process and the descriptor of the test's end. The constructor blocks until both links exist or
 * ten seconds have passed, then opens the peer. A failed start or open shows as Ready() being
 * false, so ask it before calling Write or Read. The descriptor is non-blocking, and both methods
 * do their waiting through poll.
 */
#pragma once
// Two linked pseudo-terminals made by socat in a folder: the program opens
// Device() as its serial port, the test talks through the peer end.
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace shell_test {

class SocatPair {
public:
    static bool Available() { return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty(); }

    explicit SocatPair(const std::filesystem::path& folder) : device_(folder / "DEV"), peer_(folder / "PEER") {
        const std::string program = QStandardPaths::findExecutable(QStringLiteral("socat")).toStdString();
        std::vector<std::string> arguments = {"socat", "-d", "-d", "pty,raw,echo=0,link=" + device_.string(),
                                              "pty,raw,echo=0,link=" + peer_.string()};
        // The pointers lead into the strings of arguments, which must not change from here on.
        // Both vectors are built before the fork because the child of a threaded process should
        // not allocate: another thread may have held the heap's lock at that moment.
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        // A plain fork: the race detector follows it, not a child sharing our memory.
        pid_ = ::fork();
        if (pid_ == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        if (pid_ < 0) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Both links are needed, as either may appear before the other. After a timeout the open
        // below fails on a missing peer and peerFd_ stays negative.
        while (!(std::filesystem::exists(device_) && std::filesystem::exists(peer_)) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // O_NOCTTY keeps the pseudo-terminal from becoming the test's controlling terminal.
        peerFd_ = ::open(peer_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    }
    ~SocatPair() {
        if (peerFd_ >= 0) ::close(peerFd_);
        // The check matters: kill with a pid of -1 would signal every process the user may signal.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would close the same descriptor and end the same child a second time.
    SocatPair(const SocatPair&) = delete;
    SocatPair& operator=(const SocatPair&) = delete;

    bool Ready() const { return peerFd_ >= 0; }
    const std::filesystem::path& Device() const { return device_; }

    // Writes all of bytes into the peer end.
    void Write(const std::vector<unsigned char>& bytes) const {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // The terminal may take only part of the data: if it accepts 100 of 300 bytes, the
            // next pass goes on at byte 100.
            const ssize_t n = ::write(peerFd_, bytes.data() + done, bytes.size() - done);
            if (n > 0)
                done += static_cast<std::size_t>(n);
            else
                WaitFor(POLLOUT, 100);
        }
    }
    // Up to count bytes from the peer end, waiting at most timeoutMs for them.
    std::vector<unsigned char> Read(std::size_t count, int timeoutMs) const {
        std::vector<unsigned char> bytes;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (bytes.size() < count) {
            // Worked out anew in each pass, so timeoutMs bounds the whole read and not each piece:
            // with 100 ms, data arriving after 30 ms leaves 70 ms for the rest.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || !WaitFor(POLLIN, static_cast<int>(left.count()))) break;
            unsigned char buffer[256];
            // Asks for no more than is still wanted. With count 300 and 256 bytes read, the next
            // call takes at most 44, and later bytes stay queued for the next Read.
            const ssize_t n = ::read(peerFd_, buffer, std::min(sizeof buffer, count - bytes.size()));
            if (n > 0) bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

private:
    bool WaitFor(short events, int timeoutMs) const {
        pollfd fd{peerFd_, events, 0};
        return ::poll(&fd, 1, timeoutMs) > 0;
    }

    std::filesystem::path device_;
    std::filesystem::path peer_;
    pid_t pid_ = -1;
    int peerFd_ = -1;
};

}  // namespace shell_test
