// The program page over the real controller: registering a program, then
// the same number again under a translation whose "exists" text holds more
// conversions than the one program name.
#include "running_controller.h"

#include "plugin/layout_metrics.h"
#include "system/tarvisk_sys.h"

#include <testing/temp_dir.h>
#include <testing/translated_program_folder.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TarviskPrgOnController : public RunningController {
protected:
    void SetUp() override
    {
        // A program folder like the build's, with its own English texts.
        testing_support::makeTranslatedProgramFolder(NCSIM_BIN_DIR, folder_.path(), "APP_WARNING_EXIST",
                                                     "%s %s%n%d");
        RunningController::SetUp();
        platform::setProgramFolderOverride(folder_.path());
        // A system controller on that folder; the first one is kept alive.
        conSysInitializeSysController();
        *conSysGetLanguageCode() = 1;
        const wchar_t* names[] = {L"tarvisk\\e68m"};
        int count = 1;
        ASSERT_EQ(conCopySysData(names, &count), 1);

        LayoutMetrics() = TarviskLayoutMetrics{};
        window = std::make_unique<CTarviskSys>();
        window->Create(CTarviskSys::kTemplateId, nullptr);
        window->show();
        window->OnPowerOn();
        conSysModeSelect(0);
        // The window's start may have had its say (its font cannot always be
        // installed from a linked folder).
        startBoxes = boxes->requests().size();
    }
    void TearDown() override
    {
        window.reset();
        RunningController::TearDown();
    }

    void Register(const wchar_t* number)
    {
        for (const wchar_t* c = number; *c != L'\0'; ++c) window->OnKeyChar(*c);
        window->PressKey(1039);  // INPUT
    }

    std::unique_ptr<CTarviskSys> window;
    std::size_t startBoxes = 0;

private:
    testing_support::TempDir folder_{"ncsim-tarvisk-language"};
};

TEST_F(TarviskPrgOnController, AnExistingNumberShowsTheNameOnceAndChangesNothing)
{
    window->PressKey(1002);  // EDIT MDI
    window->PressKey(1052);  // the EDIT level
    window->PressKey(1052);  // registration
    CPagePrg& page = window->ProgramPage();
    ASSERT_EQ(page.view, CPagePrg::kRegistrationView);
    Register(L"41");
    EXPECT_EQ(page.programName, "O0041");
    EXPECT_TRUE(conSysFindCNC(41));
    const QString created = page.programEditor.Text();
    EXPECT_EQ(boxes->requests().size(), startBoxes);

    Register(L"41");
    ASSERT_EQ(boxes->requests().size(), startBoxes + 1);
    EXPECT_EQ(boxes->requests().back().text, L"O0041 %s%n%d");
    EXPECT_EQ(page.programEditor.Text(), created);
    EXPECT_TRUE(window->KeyInLine(0).Text().isEmpty());
    int number = 41;
    EXPECT_GT(conSysGetCncCharLength(&number), 0) << "the program's file is kept";
}

}  // namespace
