// The whole program once: a fresh user starts it, the machine loads and is
// drawn, the screenshot is written and the program ends cleanly.
#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// The share of the image's central half that differs from the view's
// background RGB(64, 64, 64) by more than 24 in some channel.
double ShareOffBackground(const QImage& image) {
    const QRect centre(image.width() / 4, image.height() / 4, image.width() / 2, image.height() / 2);
    int off = 0;
    for (int y = centre.top(); y <= centre.bottom(); ++y) {
        for (int x = centre.left(); x <= centre.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (std::abs(colour.red() - 64) > 24 || std::abs(colour.green() - 64) > 24 ||
                std::abs(colour.blue() - 64) > 24)
                ++off;
        }
    }
    return static_cast<double>(off) / (centre.width() * centre.height());
}

}  // namespace

TEST(ShellSmoke, FreshStartDrawsTheMachineAndQuitsCleanly) {
    QTemporaryDir home;
    const QString runtime = home.filePath("run");
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CACHE_HOME", home.filePath("cache"));
    environment.insert("NCSIM_BOXES", "log");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    const QString picture = home.filePath("out.png");
    program.start(MACHINING_EXE, {"--screenshot", picture, "--quit"});
    // A generous bound: the sanitized, unoptimised program on a busy machine.
    ASSERT_TRUE(program.waitForFinished(600000));
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << errors.toStdString();
    EXPECT_FALSE(errors.contains("Sanitizer")) << errors.toStdString();
    EXPECT_FALSE(errors.contains("box:")) << errors.toStdString();
    const QImage image(picture);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(ShareOffBackground(image), 0.10);
}

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
