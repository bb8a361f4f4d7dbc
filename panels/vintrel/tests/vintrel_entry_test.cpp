// The Vintrel plug-in over the fake controller: its descriptor and window
// exports, the window's start sequence, power and page keys, the painted
// captions and the import of a program file.
#include "plugin/vintrel_app.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/plugin_callbacks.h>
#include <panelframe/sysplugin.h>

#include <controllor/con.h>
#include <platform/notifier.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// Splits the fake controller's log into lines. The result is a copy, so calls logged later don't
// appear in it.
std::vector<std::string> Log()
{
    std::vector<std::string> lines;
    std::istringstream text(fakeconLogText());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    return lines;
}

// The log lines of the named functions only, in order.
std::vector<std::string> CallsOf(const std::set<std::string>& functions)
{
    std::vector<std::string> calls;
    // The function name is the text before the first parenthesis. A line without one is compared
    // whole, because substr with npos takes everything.
    for (const std::string& line : Log())
        if (functions.contains(line.substr(0, line.find('(')))) calls.push_back(line);
    return calls;
}

// The whole line has to match, arguments included; CallsOf is the one to use when only the
// function matters.
bool Logged(const std::string& line)
{
    const auto lines = Log();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The lamp callback is a plain function without a context argument, so its record has to be
// static. It outlives each test, which is why SetUp clears it.
std::vector<std::string>& Lamps()
{
    static std::vector<std::string> lamps;
    return lamps;
}

// Keeps the code and the state as numbers, so code 70 with state 1 becomes "70:1". The two middle
// arguments are not looked at.
void RecordLamp(unsigned char* code, unsigned char*, unsigned char*, unsigned char* state)
{
    Lamps().push_back(std::to_string(*code) + ":" + std::to_string(*state));
}

// The search goes through all levels of descendants. The dynamic_cast also counts classes derived
// from T and needs no Qt meta-object for T itself.
template <typename T>
int CountChildren(const QWidget& parent)
{
    int count = 0;
    for (QWidget* child : parent.findChildren<QWidget*>())
        if (dynamic_cast<T*>(child) != nullptr) ++count;
    return count;
}

// Gives each test a fresh fake controller, an empty lamp record, a recording notifier and a
// visible host window. The plug-in window is not made here, because several tests need to act
// before it exists or do without it.
class VintrelEntry : public testing::Test {
protected:
    void SetUp() override
    {
        // Qt needs the application object before the first widget is constructed.
        testing_support::ensureWidgetApplication();
        previousNotifier = platform::installNotifier(notifier);
        fakeconReset();
        Lamps().clear();
        hostWindow = std::make_unique<QWidget>();
        hostWindow->resize(900, 900);
        hostWindow->show();
        hostHandle = platform::qt::bindWindow(hostWindow.get(), nullptr);
    }
    void TearDown() override
    {
        // The order matters: the plug-in window goes while its host still exists, then the lamp
        // callback is withdrawn. The earlier notifier comes back last, so anything reported during
        // the teardown still reaches the recorder.
        sysDestroyDlg();
        sysPC2VMC(nullptr);
        hostWindow.reset();
        platform::installNotifier(previousNotifier);
    }

    // Goes through the exports in a host's order. The type has to be in the fake before
    // sysSetMachineControllorInstance, which reads it. The reference returned ends with
    // sysDestroyDlg or with the next Create.
    CVintrelSYS& Create(unsigned char machineType = 1)
    {
        fakeconSetMachineType(machineType);
        sysSetMachineControllorInstance(nullptr, nullptr);
        // The size asked for is deliberately not the window's own: the tests expect 800 x 755
        // whatever is passed here.
        int x = 0, y = 0, width = 500, height = 400;
        unsigned char variant = 0;
        sysCreatDlg(&hostHandle, &x, &y, &variant, &width, &height);
        return *static_cast<CVintrelSYS*>(sysGetSYSInstance());
    }

    // Program O0001 in the controller's list, last opened.
    static void HaveProgram()
    {
        // The list entry and the last-opened number both have to be 1, matching O0001, for
        // power-on to find the program again.
        int buffer = 0;
        int number = 1;
        conSysCreatCode(L"O0001", &buffer);
        conSysPushBackCncNum(&number);
        conSysSetLastOpenedCNC(1);
    }

    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    std::unique_ptr<QWidget> hostWindow;
    HWND hostHandle = nullptr;
};

QString FirstLegend(CVintrelSYS& window)
{
    return window.SoftKeyBar().Label(1);
}

// Converts to UTF-8 so that names compare with plain literals and print readably on failure.
std::string Name(const wchar_t* text)
{
    return QString::fromWCharArray(text).toStdString();
}

TEST_F(VintrelEntry, DescriptorNamesTheVariantOfTheMachineType)
{
    // Before the controller was asked: the milling variant.
    SysPluginInfo info{};
    sysPlugin(&info);
    EXPECT_EQ(Name(info.name), "Vintrel");
    ASSERT_EQ(info.count, 1);
    EXPECT_EQ(Name(info.variants[0].name), "VintrelM");
    EXPECT_EQ(info.variants[0].panelTypes, 0);
    EXPECT_EQ(info.variants[0].index, 0);
    // The variants array passes to the caller, who frees it with delete[] after each sysPlugin
    // call.
    delete[] info.variants;
    // Filling in the descriptor must not call the controller: at this point no instance has been
    // set.
    EXPECT_THAT(Log(), IsEmpty());

    // Types 0 and 2 both give the T variant and only 1 gives M. Each pass sets the instance again,
    // since that call is what takes over the new type.
    for (const auto& [type, name] : {std::pair{0, "VintrelT"}, {1, "VintrelM"}, {2, "VintrelT"}}) {
        fakeconSetMachineType(static_cast<unsigned char>(type));
        EXPECT_EQ(sysSetMachineControllorInstance(nullptr, nullptr), type);
        SysPluginInfo again{};
        sysPlugin(&again);
        EXPECT_EQ(Name(again.variants[0].name), name) << type;
        delete[] again.variants;
    }
}

TEST_F(VintrelEntry, SubPanelExportsAreNullAndInert)
{
    // From here on the log holds only what the sub-panel exports do, so an empty log proves that
    // they call nothing.
    fakeconClearLog();
    sysCreatSubSysPanel(hostHandle, 0, 0, 0, 0, 1);
    EXPECT_EQ(sysGetSubSysPanelInstance(), nullptr);
    sysDestroySubSysPanel();
    EXPECT_EQ(sysGetSYSInstance(), nullptr);
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(hostWindow->findChildren<QWidget*>().size(), 0);
    // Without a window the other exports do nothing.
    platform::MSG message{};
    EXPECT_EQ(sysDllPreTranslateMessage(&message), 0);
    EXPECT_FALSE(sysCheckIfFileOpened());
    // The -1 is a marker: if it is still there after the call, nothing was written.
    int left = -1;
    sysGetChildRect(&left, nullptr, nullptr, nullptr);
    EXPECT_EQ(left, -1);
}

TEST_F(VintrelEntry, WindowIsAlways800By755WithTheTemplatesControls)
{
    CVintrelSYS& window = Create();
    EXPECT_EQ(window.size(), QSize(800, 755));
    EXPECT_EQ(window.parentWidget(), hostWindow.get());
    EXPECT_TRUE(window.isVisible());
    // The counts cover the whole widget tree below the window, pages included, so adding a control
    // of one of these classes anywhere changes them.
    EXPECT_EQ(CountChildren<CCtrlButtonCustom>(window), 104);
    EXPECT_EQ(CountChildren<CCtrlStaticKey>(window), 39);
    EXPECT_EQ(CountChildren<CVintrelBitmapButton>(window), 5);
    // The skins came from the picture map: every key took its picture's size
    // (plus a pixel), every lamp its picture.
    EXPECT_EQ(window.PanelKey(3048)->size(), QSize(42, 39));
    EXPECT_EQ(window.PanelKey(2008)->size(), QSize(41, 33));
    EXPECT_EQ(window.PanelKey(2002)->size(), QSize(46, 24));
    EXPECT_EQ(window.Lamp(38)->size(), QSize(6, 6));
    EXPECT_TRUE(window.Lamp(0)->HasPicture());
    EXPECT_EQ(window.BitmapButton(vintrel::kPowerOnButton)->size(), QSize(46, 35));
    // Icons from the program's pic/ folder.
    EXPECT_EQ(window.IconFile(3006).filename(), "reset.png");
    EXPECT_EQ(window.IconFile(3006).parent_path().filename(), "pic");
    EXPECT_EQ(window.IconLayout(3006), 2);
    // A key without an icon gives an empty path, not the path of a file that is absent.
    EXPECT_TRUE(window.IconFile(3043).empty());
    // The screen rectangle is the title strip's.
    int left = 0, top = 0, right = 0, bottom = 0;
    sysGetChildRect(&left, &top, &right, &bottom);
    // The export gives right and bottom one past the edge, while QRect's two-point constructor
    // takes the last points inside. With left 38 and right 438 the corner becomes 437 and the
    // width 400.
    EXPECT_EQ(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), QRect(38, 63, 400, 20));
}

TEST_F(VintrelEntry, StartSequenceRunsInOrderAndEngagesTheEmergencyStop)
{
    CVintrelSYS& window = Create(1);
    // Only these functions are compared, so other calls made during the start can change without
    // breaking the test.
    std::vector<std::string> calls = CallsOf({"conSwitchSystem", "conSetSystemHwnd", "conSetSystem", "conSetRapid",
                                              "conSysModeSelect", "conSetCurAxis", "conSetFeedrate", "conSel_100P",
                                              "conSetSpRate", "conInitPos", "conResetCodeParam",
                                              "conResetControlParam", "conEmergencyStop"});
    // An assertion rather than an expectation, because the next line indexes into the list.
    ASSERT_EQ(calls.size(), 13u);
    calls[1] = calls[1].substr(0, calls[1].find('('));  // the handle's value varies
    EXPECT_THAT(calls, ElementsAre(R"(conSwitchSystem("vintrel\vintrelm", "coderule\ostrel.cmt", "coderule\ostrel_macro.cmt"))",
                                   "conSetSystemHwnd", "conSetSystem(0)", "conSetRapid(0)", "conSysModeSelect(-1)",
                                   "conSetCurAxis(0)", "conSetFeedrate(1)", "conSel_100P()", "conSetSpRate(1)",
                                   "conInitPos()", "conResetCodeParam()", "conResetControlParam()",
                                   "conEmergencyStop()"));
    // While the stop is engaged both pictures are the pressed one, so the button looks held down
    // whether or not the mouse is on it.
    EXPECT_EQ(window.BitmapButton(vintrel::kEmergencyButton)->ReleasedBitmap(), vintrel::kEmergencyPressed);
    EXPECT_EQ(window.BitmapButton(vintrel::kEmergencyButton)->PressedBitmap(), vintrel::kEmergencyPressed);
    EXPECT_EQ(window.CurrentPage(), 1);
    // The cast gives null for the milling machine; the turning test below expects the opposite.
    EXPECT_EQ(dynamic_cast<CVintrelSetT*>(window.SetPage()), nullptr);
    // The emergency key releases it again.
    window.BitmapButton(vintrel::kEmergencyButton)->click();
    EXPECT_EQ(window.BitmapButton(vintrel::kEmergencyButton)->ReleasedBitmap(), vintrel::kEmergencyReleased);
}

TEST_F(VintrelEntry, TurningMachineUsesItsFolderAndSettingPage)
{
    CVintrelSYS& window = Create(0);
    EXPECT_TRUE(Logged(R"(conSwitchSystem("vintrel\vintrelt", "coderule\ostrel.cmt", "coderule\ostrel_macro.cmt"))"));
    EXPECT_NE(dynamic_cast<CVintrelSetT*>(window.SetPage()), nullptr);
    EXPECT_EQ(window.SetPage()->TemplateId(), vintrel::kSetTemplate);
    // Page numbers and template ids don't run in parallel: page 3 uses 1005 and page 5 uses 1003.
    // Page 6 is missing from the list because it is checked just above through SetPage.
    const std::pair<int, int> templates[] = {{1, 1001}, {2, 1002}, {3, 1005}, {4, 1004}, {5, 1003}, {7, 1007}};
    for (const auto& [page, id] : templates) EXPECT_EQ(window.PageFor(page)->TemplateId(), id) << page;
}

TEST_F(VintrelEntry, SecondCreateLeavesOneWindow)
{
    // The reference returned here is dropped on purpose, as the second Create replaces this
    // window.
    Create();
    CVintrelSYS& second = Create();
    EXPECT_EQ(CountChildren<CVintrelSYS>(*hostWindow), 1);
    EXPECT_EQ(sysGetSYSInstance(), &second);
    // Each window toggled the emergency stop once: released again now.
    EXPECT_EQ(CallsOf({"conEmergencyStop"}).size(), 2u);
    EXPECT_EQ(second.BitmapButton(vintrel::kEmergencyButton)->ReleasedBitmap(), vintrel::kEmergencyReleased);
    sysDestroyDlg();
    EXPECT_EQ(sysGetSYSInstance(), nullptr);
    EXPECT_EQ(CountChildren<CVintrelSYS>(*hostWindow), 0);
}

TEST_F(VintrelEntry, BeforePowerOnTheScreenStaysHiddenAndKeysDoNothing)
{
    CVintrelSYS& window = Create();
    // Drops the start sequence, so the check below sees only what the keys cause.
    fakeconClearLog();
    using Key = void (CVintrelSYS::*)();
    for (Key key : {&CVintrelSYS::OnPosKey, &CVintrelSYS::OnPrgKey, &CVintrelSYS::OnOftKey, &CVintrelSYS::OnParKey,
                    &CVintrelSYS::OnGraKey, &CVintrelSYS::OnSetKey, &CVintrelSYS::OnIndKey,
                    &CVintrelSYS::OnPowerOffKey})
        (window.*key)();
    window.ShowPage();
    // The keys don't even query the controller here, unlike the power-on key, which asks
    // conIsPowerOn each time.
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(window.CurrentPage(), 1);
    // The pages already exist before power-on and are only hidden, so PageFor can be used for each
    // of them.
    for (int page = 1; page <= 7; ++page) EXPECT_FALSE(window.PageFor(page)->isVisible()) << page;
    for (QWidget* screen : std::initializer_list<QWidget*>{&window.TitleStrip(), &window.RefCaption(),
                                                           &window.SoftKeyBar(), &window.InputLine()})
        EXPECT_FALSE(screen->isVisible());
}

TEST_F(VintrelEntry, PowerOnReopensTheLastProgramAndSelectsJogAtFullRapid)
{
    // The program and the lamp callback are set up before the window is made. The start sequence
    // may already report lamps, so log and record are both cleared before the click.
    HaveProgram();
    sysPC2VMC(&RecordLamp);
    CVintrelSYS& window = Create();
    fakeconClearLog();
    Lamps().clear();
    window.BitmapButton(vintrel::kPowerOnButton)->click();

    // The order is exact for the functions named. conSetPosDisplayMode(5) is expected twice, once
    // on each side of the change to mode 6.
    EXPECT_THAT(CallsOf({"conSysOpenNCForFormattedStr", "conSetSpindleV", "conInitPos", "conInitRelPos",
                         "conOnPowerOnControllor", "conSetPosDisplayMode", "conSysModeSelect", "conSel_100P",
                         "conSetFeedrate"}),
                ElementsAre(R"(conSysOpenNCForFormattedStr("O0001", 1, 0))", "conSetSpindleV(60)", "conInitPos()",
                            "conInitRelPos()", "conOnPowerOnControllor(1)", "conSetPosDisplayMode(5)",
                            "conSysModeSelect(6)", "conSetPosDisplayMode(5)", "conSel_100P()", "conSetFeedrate(1)"));
    EXPECT_EQ(window.TitleCell(1), "O0001");
    EXPECT_TRUE(window.PanelPowerOn());
    EXPECT_EQ(window.BitmapButton(vintrel::kPowerOnButton)->ReleasedBitmap(), vintrel::kButtonLitUp);
    EXPECT_TRUE(window.PosPage().isVisible());
    EXPECT_TRUE(window.TitleStrip().isVisible());
    EXPECT_TRUE(window.SoftKeyBar().isVisible());
    EXPECT_FALSE(window.InputLine().isVisible());
    EXPECT_TRUE(window.Lamp(12)->IsLit());  // JOG
    EXPECT_TRUE(window.Lamp(6)->IsLit());   // X1000
    EXPECT_FALSE(window.Lamp(3)->IsLit());
    // In each group the lamps that go out are reported before the one that lights: 64, 66, 68, 67
    // and 69 before 70, then 95 to 97 before 98.
    EXPECT_THAT(Lamps(), ElementsAre("64:0", "66:0", "68:0", "67:0", "69:0", "70:1", "95:0", "96:0", "97:0", "98:1"));

    // A second power-on does nothing; power-off hides the screen.
    fakeconClearLog();
    window.OnPowerOnKey();
    // A press while the power is on ends after the query, so the program is not reopened and the
    // mode is left alone.
    EXPECT_THAT(Log(), ElementsAre("conIsPowerOn()"));
    window.OnPowerOffKey();
    // The running cycle is stopped before the power goes off; the order is part of the check.
    EXPECT_THAT(CallsOf({"conOnCycStop", "conOnPowerOnControllor"}),
                ElementsAre("conOnCycStop()", "conOnPowerOnControllor(0)"));
    EXPECT_FALSE(window.PosPage().isVisible());
    EXPECT_FALSE(window.TitleStrip().isVisible());
    EXPECT_EQ(window.BitmapButton(vintrel::kPowerOnButton)->ReleasedBitmap(), vintrel::kButtonIdleUp);
}

TEST_F(VintrelEntry, PageKeysShowOnePageAndPrgOnPrgChangesNothing)
{
    CVintrelSYS& window = Create();
    window.OnPowerOnKey();
    // A null legend means that the soft keys are not checked for that page.
    struct Case {
        void (CVintrelSYS::*key)();
        int page;
        const char* firstLegend;
    };
    // The order of the cases matters. The window starts on page 1, so POS is pressed only after
    // other pages have been shown, and PRG comes last because the second half of the test starts
    // from page 2.
    const Case cases[] = {{&CVintrelSYS::OnOftKey, 3, " OFT "}, {&CVintrelSYS::OnParKey, 4, " PAR "},
                          {&CVintrelSYS::OnGraKey, 5, " GRAPHIC "}, {&CVintrelSYS::OnSetKey, 6, " SET1 "},
                          {&CVintrelSYS::OnIndKey, 7, nullptr},     {&CVintrelSYS::OnPosKey, 1, nullptr},
                          {&CVintrelSYS::OnPrgKey, 2, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        (window.*c.key)();
        EXPECT_EQ(window.CurrentPage(), c.page);
        EXPECT_EQ(window.PageMenuFlag(), 0);
        // Compares all seven pages each time, so a page left visible under the new one fails as
        // well.
        for (int page = 1; page <= 7; ++page) EXPECT_EQ(window.PageFor(page)->isVisible(), page == c.page) << page;
        if (c.firstLegend != nullptr) {
            EXPECT_EQ(FirstLegend(window), c.firstLegend);
        }
    }
    // The SET key's first press only chooses the work coordinates.
    EXPECT_EQ(window.SetPage()->m_subView, 3);

    // Puts the menu legends and an otherwise unused view number in place as markers. If PRG
    // pressed on the program page rebuilt anything, the first legend or m_view would change.
    window.SetPageMenuLabels();
    fakeconClearLog();
    window.PrgPage().m_view = 9;
    window.OnPrgKey();
    EXPECT_THAT(Log(), IsEmpty());
    EXPECT_EQ(window.PrgPage().m_view, 9);
    EXPECT_EQ(FirstLegend(window), " POS ");
}

TEST_F(VintrelEntry, PaintedCaptionsFollowTheLanguage)
{
    struct Case {
        unsigned char language;
        std::vector<QString> captions;
        QString title;
    };
    // Language 1 is English and 0 Chinese. The order of the captions is part of the check, and the
    // first has to be the one over the power-on button.
    const Case cases[] = {
        {1, {"NC ON", "NC OFF", "CYCLE STOP", "CYCLE START", "FEEDRATE"}, "POSITION"},
        {0, {"电源开", "电源关", "循环停止", "循环启动", "进给倍率"}, "位置"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.language));
        // Set before Create, so that the new window is built in this language; each pass replaces
        // the window of the one before.
        fakeconSetLanguage(c.language);
        CVintrelSYS& window = Create();
        std::vector<QString> texts;
        for (const auto& caption : window.PaintedCaptions()) texts.push_back(caption.text);
        EXPECT_THAT(texts, ElementsAreArray(c.captions));
        EXPECT_EQ(window.TitleCell(0), c.title);
        // Each caption sits over its control, wider on both sides.
        const QRect powerOn = window.BitmapButton(vintrel::kPowerOnButton)->geometry();
        const QRect rect = window.PaintedCaptions().front().rect;
        EXPECT_EQ(rect.top(), powerOn.top() - 15);
        EXPECT_EQ(rect.left(), powerOn.left() - 18);
        EXPECT_EQ(rect.right(), powerOn.right() + 18);
        EXPECT_EQ(window.PanelKey(3031)->text(), c.language ? "EDIT" : "编辑");
        // This key carries both languages in one text, so the expected value is the same in both
        // passes.
        EXPECT_EQ(window.PanelKey(2040)->text(), "位置\nPOS");
        // The whole window paints without fault.
        EXPECT_FALSE(window.grab().isNull());
    }
}

TEST_F(VintrelEntry, ImportReplacesTheCurrentProgramUnderItsName)
{
    HaveProgram();
    CVintrelSYS& window = Create();
    window.OnPowerOnKey();
    // A precondition: the import writes under the current program's name, so without an open
    // program the calls below would differ.
    ASSERT_EQ(window.PrgPage().m_programName, "O0001");
    const testing_support::TempDir folder("vintrel-import");
    folder.write("part.nc", "G0 X1\n");
    const std::wstring folderName = folder.path().wstring();
    const std::wstring path = folderName + L"/part.nc";

    fakeconClearLog();
    sysImportCnc(path.c_str(), L"part.nc");
    // Appended, not "literal" + string: an optimised build reported a false
    // overlap for that form.
    std::string quoted = "\"";
    quoted.append(folder.path().string()).append("\"");
    // The file is opened under its own name but loaded and saved as O0001. The code parameters are
    // reset between the load and the write.
    EXPECT_THAT(CallsOf({"conSysOpenFile", "conResetCodeParam", "conSysWriteFile"}),
                ElementsAre("conSysOpenFile(" + quoted + R"(, "part.nc", "O0001", 1, 0))", "conResetCodeParam()",
                            R"(conSysWriteFile("O0001", 0))"));

    // No folder, or no such file: nothing is opened and nothing written.
    for (const std::wstring& bad : {std::wstring(L"part.nc"), folderName + L"/missing.nc"}) {
        fakeconClearLog();
        // Takes the part after the last slash, or the whole text if there is none: "part.nc" stays
        // as it is, and the second path gives "missing.nc".
        const std::wstring name = bad.substr(bad.find_last_of(L'/') == std::wstring::npos ? 0 : bad.find_last_of(L'/') + 1);
        sysImportCnc(bad.c_str(), name.c_str());
        EXPECT_THAT(CallsOf({"conSysOpenFile", "conSysWriteFile"}), IsEmpty());
    }
}

TEST_F(VintrelEntry, ExternalPowerKeysReachTheWindow)
{
    CVintrelSYS& window = Create();
    unsigned char code = panel_key::PowerOn;
    unsigned char pressed = 1;
    // Only the code and the pressed state are passed; the other two pointers may be null for these
    // keys. The state stays 1 for both calls, as power-off is also a press of its own key.
    sysVMC2PC(nullptr, &code, nullptr, &pressed);
    EXPECT_TRUE(window.PanelPowerOn());
    code = panel_key::PowerOff;
    sysVMC2PC(nullptr, &code, nullptr, &pressed);
    EXPECT_FALSE(window.PanelPowerOn());
}

}  // namespace
