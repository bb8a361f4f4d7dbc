// Fonts registered for this process from the program's font folder.
#include "panel_fake_log.h"

#include <panelframe/font_install.h>

#include <platform/notifier.h>
#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <memory>

namespace {

// Returns by value, so a c_str() taken from it is valid only within the same full expression.
std::wstring BinFolder() { return std::filesystem::path(NCSIM_BIN_DIR).wstring(); }

class FontInstall : public testing::Test {
protected:
    static void SetUpTestSuite() { testing_support::ensureWidgetApplication(); }
    void SetUp() override
    {
        fakeconReset();
        // Failures are recorded instead of opening a real message box, which would block the run.
        previous = platform::installNotifier(boxes);
    }
    void TearDown() override
    {
        // Restores the notifier from before the test, even where a test has put in a recorder of
        // its own.
        platform::installNotifier(previous);
        // Moves the program path off the temporary folder while that folder still exists; members
        // are destroyed after TearDown().
        fakeconSetProgPath(BinFolder().c_str());
    }

    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previous;
    testing_support::TempDir folder{"font-install"};
};

TEST_F(FontInstall, TheLcdFaceComesFromTheProgramsFontFolderAndASecondInstallIsASuccess)
{
    fakeconSetProgPath(BinFolder().c_str());
    EXPECT_TRUE(panelframe::InstallProgramFont(L"White Rabbit", L"lcd.ttf"));
    // The file brings its own family name, which differs from the face name the caller asks for.
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("DSEG14 Classic")));
    EXPECT_TRUE(panelframe::InstallProgramFont(L"White Rabbit", L"lcd.ttf"));
    EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(FontInstall, FailuresShowTheirBoxReturnFalseAndAreTriedAgain)
{
    fakeconSetProgPath(folder.path().wstring().c_str());
    struct Case {
        const char* bytes;  // null: no file
        const wchar_t* text;
    };
    // A missing file already fails at the copy. Bytes that are no font get past the copy and fail
    // when they are registered, hence the other text.
    const Case cases[] = {{nullptr, L"复制字体文件失败！"}, {"not a font", L"AddFontResource失败！"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes ? c.bytes : "missing");
        std::filesystem::remove_all(folder.path() / "font");
        if (c.bytes) folder.write("font/face.ttf", c.bytes);
        // A fresh recorder for each case keeps the count at one box per failure.
        auto recorder = std::make_shared<platform::RecordingNotifier>();
        platform::installNotifier(recorder);
        EXPECT_FALSE(panelframe::InstallProgramFont(L"Panel Test Face", L"face.ttf"));
        const auto shown = recorder->requests();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, c.text);
        EXPECT_EQ(shown[0].caption, L"提示");
        EXPECT_EQ(shown[0].icon, platform::BoxIcon::Error);
    }
    // A failure is not remembered: with the real file in place it installs.
    std::filesystem::remove_all(folder.path() / "font");
    // copy_file() does not create folders, and the font folder has just been removed.
    std::filesystem::create_directories(folder.path() / "font");
    // The real font takes the very file name that failed twice above.
    std::filesystem::copy_file(std::filesystem::path(NCSIM_BIN_DIR) / "font" / "lcd.ttf",
                               folder.path() / "font" / "face.ttf");
    EXPECT_TRUE(panelframe::InstallProgramFont(L"Panel Test Face", L"face.ttf"));
}

TEST_F(FontInstall, AFaceTheFontDatabaseHasNeedsNoFile)
{
    fakeconSetProgPath(folder.path().wstring().c_str());
    // Asked for in lower case and with no such file in the folder, so success can only come from
    // the font database. The machine must have Liberation Sans installed.
    EXPECT_TRUE(panelframe::InstallProgramFont(L"liberation sans", L"missing.ttf"));
    EXPECT_TRUE(boxes->requests().empty());
}

}  // namespace
