// The machining-time report written to the file the user chose.
#include "scene_fixture.h"

#include <platform/codec.h>
#include <platform/notifier.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>

namespace shell_test {
namespace {

// Holds markup characters, CR LF line ends and non-ASCII text, so one constant exercises escaping,
// line ends and encoding together.
const std::wstring kReport = L"程序名称: a<b&c>\r\n所需时间: 00H01M30S\r\n进给倍率: 100%";

// Gives the controller a finished report and records message boxes, so that tests can count them.
class report : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The notifier is shared by the whole process, so the earlier one is kept and put back in
        // TearDown, before the scene itself is taken down.
        previousNotifier_ = platform::installNotifier(boxes);
        controller.timeReport = kReport;
    }
    void TearDown() override {
        platform::installNotifier(previousNotifier_);
        SceneFixture::TearDown();
    }
    std::filesystem::path PathOf(const char* name) const { return std::filesystem::path(folder.path().toStdString()) / name; }
    static std::string BytesOf(const std::filesystem::path& file) {
        // A file that cannot be opened gives an empty string, which the size check in the test
        // catches.
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    QTemporaryDir folder;
    std::shared_ptr<platform::RecordingNotifier> boxes = std::make_shared<platform::RecordingNotifier>();

private:
    std::shared_ptr<platform::Notifier> previousNotifier_;
};

TEST_F(report, HtmlAndTextFilesAreUtf16WithTheReportsOwnLineEnds) {
    struct Case {
        const char* name;
        std::wstring text;
    };
    // The upper-case extension shows that case does not matter. Only the HTML form is wrapped in
    // body tags and escaped, while the text form equals the report itself.
    const Case cases[] = {
        {"R.HTML", L"<body>程序名称: a&lt;b&amp;c&gt;\r\n所需时间: 00H01M30S\r\n进给倍率: 100%</body>"},
        {"r.txt", kReport},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(scene->ExportTimeReportTo(PathOf(c.name))) << c.name;
        const std::string bytes = BytesOf(PathOf(c.name));
        ASSERT_GE(bytes.size(), 2u) << c.name;
        // These two bytes are the byte order mark of little-endian UTF-16.
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE") << c.name;
        EXPECT_EQ(platform::utf16leToWide(bytes), c.text) << c.name;
    }
    EXPECT_TRUE(boxes->requests().empty());
}

TEST_F(report, AnotherExtensionOrAnUnwritableFileGetsTheBoxAndWritesNothing) {
    // Written first so that the third case can use it as if it were a folder: no file can be
    // created below a regular file.
    const std::filesystem::path existing = PathOf("kept.txt");
    ASSERT_TRUE(scene->ExportTimeReportTo(existing));
    const std::filesystem::path cases[] = {PathOf("r.csv"), PathOf("noextension"), existing / "r.html"};
    for (const std::filesystem::path& file : cases) {
        EXPECT_FALSE(scene->ExportTimeReportTo(file)) << file;
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    ASSERT_EQ(boxes->requests().size(), std::size(cases));
    for (const platform::MessageBoxRequest& box : boxes->requests()) EXPECT_EQ(box.text, L"APP_WRITEFAILED");
    // Only kept.txt may be in the folder, so a leftover temporary file would fail the test too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path().toStdString()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace shell_test
