/*
 * Checks the single-instance lock and the start-up clearing of stored settings, first inside the
 * test process and then by starting the real program while the test holds the lock. The helpers
 * forge the lock of an ended process and read the program's language and config files as plain
 * text, so that the last test can compare its output and its side effects with them. Each test
 * works in a temporary folder of its own, and the environment variables that lead there are set
 * before the settings or the program are first used.
 */
#include "app/settings.h"
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A lock file as QLockFile writes it, owned by pid on this host.
void WriteLockOf(const QString& file, qint64 pid) {
    QFile lock(file);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(pid) + "\nMachining\n" + QSysInfo::machineHostName().toUtf8() + "\n");
}

// The pid of a process that has ended.
pid_t DeadPid() {
    // The child leaves through _exit, so it runs none of the exit handlers and flushes none of the
    // stream buffers it inherited from the test. Once waitpid has reaped it, the pid names no
    // process until the system hands it out again.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

std::string LanguageTextOf(const char* file, const std::string& key) {
    std::ifstream in(std::string(NCSIM_BIN_DIR) + "/language/" + file);
    std::string line;
    // The key must start the line and be followed directly by "=", so asking for APP_A does not
    // match a line "APP_AB=x". A missing file or key gives an empty string.
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return {};
}

std::string FileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(SingleInstance, SecondHolderIsRefusedAndStaleLockOfDeadProcessIsTakenOver) {
    QTemporaryDir folder;
    {
        SingleInstance first(folder.path());
        ASSERT_TRUE(first.Acquire());
        SingleInstance second(folder.path());
        EXPECT_FALSE(second.Acquire());
    }
    // Both holders are out of scope by now, so the claim on the folder is the one written here:
    // this host's name with the pid of an ended process, which QLockFile regards as stale.
    WriteLockOf(folder.filePath("Machining.lock"), DeadPid());
    SingleInstance after(folder.path());
    EXPECT_TRUE(after.Acquire());
}

TEST(MachiningSettings, FirstStartDropsStoredLayoutAndWritesFirstOnce) {
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
    {
        auto settings = MachiningSettings();
        settings->setValue(kWindowPlacementKey, QByteArray("placement"));
        settings->setValue(kWorkspaceKey, QByteArray("workspace"));
    }
    PrepareSettingsOnStart();
    {
        auto settings = MachiningSettings();
        EXPECT_EQ(settings->value("Settings/First").toInt(), 1);
        EXPECT_FALSE(settings->contains(kWindowPlacementKey));
        EXPECT_FALSE(settings->contains(kWorkspaceKey));
        settings->setValue(kWindowPlacementKey, QByteArray("kept"));
    }
    // This second call finds Settings/First already at 1, so the placement stored since the first
    // call has to survive it.
    PrepareSettingsOnStart();
    EXPECT_EQ(MachiningSettings()->value(kWindowPlacementKey).toByteArray(), QByteArray("kept"));
}

// A second start while one runs shows the box, writes nothing and ends at once.
TEST(MachiningProgram, SecondStartShowsStartedUpAndWritesNothing) {
    QTemporaryDir home;
    const QString runtime = home.filePath("run");
    QDir().mkpath(runtime);
    // Qt expects the runtime folder to be accessible to its owner alone.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SingleInstance running(runtime);
    ASSERT_TRUE(running.Acquire());
    const std::string config = std::string(NCSIM_BIN_DIR) + "/config.ini";
    // Read before the program starts, for the comparison at the end.
    const std::string configBefore = FileText(config);

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("NCSIM_BOXES", "log");
    second.setProcessEnvironment(environment);
    second.start(MACHINING_EXE, {});
    ASSERT_TRUE(second.waitForFinished(5000));
    const std::string errors = second.readAllStandardError().toStdString();
    const std::string english = LanguageTextOf("enu.ini", "APP_STARTEDUP");
    const std::string chinese = LanguageTextOf("chs.ini", "APP_STARTEDUP");
    ASSERT_FALSE(english.empty());
    EXPECT_TRUE(errors.find(english) != std::string::npos || errors.find(chinese) != std::string::npos) << errors;
    EXPECT_FALSE(QDir(home.filePath("config")).exists());
    EXPECT_EQ(FileText(config), configBefore);
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
