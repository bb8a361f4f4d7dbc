// A program file imported into the editor of a system window whose program
// view is a CEditStatic: under the open program's name, saved at once; a
// warning without a view (or program); nothing for a file that cannot be read.
#include "panel_fake_log.h"

#include <panelframe/edit_static.h>
#include <panelframe/import_program.h>
#include <panelframe/system_base.h>

#include <controllor/con.h>
#include <platform/notifier.h>
#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class EditorWindow : public CSystemBase {
public:
    EditorWindow() : CSystemBase(500) {}
    QWidget* GetProgramView() override { return withView ? &view : nullptr; }
    void GetCurrentProgram(std::wstring& path, std::wstring& name) override
    {
        path = L"O0001";
        name = L"O0001";
    }

    bool withView = true;
    CEditStatic view;
};

std::vector<std::string> CallsOf(const std::set<std::string>& functions)
{
    std::vector<std::string> calls;
    for (const std::string& line : panel_test::FakeLog())
        if (functions.contains(line.substr(0, line.find('(')))) calls.push_back(line);
    return calls;
}

class ImportProgram : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        previous = platform::installNotifier(notifier);
        fakeconReset();
        window = std::make_unique<EditorWindow>();
    }
    void TearDown() override
    {
        window.reset();
        platform::installNotifier(previous);
    }

    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previous;
    std::unique_ptr<EditorWindow> window;
};

TEST_F(ImportProgram, ReplacesTheOpenProgramUnderItsName)
{
    int buffer = 0;
    conSysCreatCode(L"O0001", &buffer);
    const testing_support::TempDir folder("import-program");
    folder.write("part.nc", "G0 X1\n");
    const std::wstring path = folder.path().wstring() + L"/part.nc";
    fakeconClearLog();
    panelframe::ImportProgramIntoEditor(*window, path.c_str(), L"part.nc");
    // Appended, not "literal" + string: an optimised build reported a false
    // overlap for that form.
    std::string quoted = "\"";
    quoted.append(folder.path().string()).append("\"");
    EXPECT_THAT(CallsOf({"conSysOpenFile", "conResetCodeParam", "conSysWriteFile"}),
                ElementsAre("conSysOpenFile(" + quoted + R"(, "part.nc", "O0001", 1, 0))", "conResetCodeParam()",
                            R"(conSysWriteFile("O0001", 0))"));
    EXPECT_TRUE(notifier->requests().empty());

    // A bare name, or a file that is not there: nothing opened or written.
    for (const std::wstring& bad : {std::wstring(L"part.nc"), folder.path().wstring() + L"/missing.nc"}) {
        fakeconClearLog();
        panelframe::ImportProgramIntoEditor(*window, bad.c_str(), L"missing.nc");
        EXPECT_THAT(CallsOf({"conSysOpenFile", "conSysWriteFile"}), IsEmpty());
    }
}

TEST_F(ImportProgram, WarnsWithoutAView)
{
    int buffer = 0;
    conSysCreatCode(L"O0001", &buffer);
    window->withView = false;
    panelframe::ImportProgramIntoEditor(*window, L"/tmp/part.nc", L"part.nc");
    EXPECT_EQ(notifier->requests().size(), 1u);
    EXPECT_THAT(CallsOf({"conSysOpenFile"}), IsEmpty());
    // No path or name: nothing at all.
    panelframe::ImportProgramIntoEditor(*window, nullptr, L"part.nc");
    EXPECT_EQ(notifier->requests().size(), 1u);
}

}  // namespace
