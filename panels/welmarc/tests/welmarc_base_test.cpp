// The Welmarc plug-in over the fake controller: its descriptor and window
// exports, the screen metrics a host's size gives, the window's start
// sequence and placement, the screen with the power, and the two commands
// the window answers itself.
#include "metrics/welmarc_metrics.h"
#include "plugin/welmarc_app.h"
#include "system/welmarc_ids.h"
#include "system/welmarc_system.h"
#include "welmarc_host_fixture.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/sysplugin.h>

#include <controllor/con.h>
#include <platform/notifier.h>
#include <platform/qt/fonts.h>
#include <platform/qt/qt_dispatcher.h>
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
using testing::IsEmpty;

namespace {

// Splits the fake controller's log into lines, read afresh on each call. A final newline adds no
// empty entry, so an empty log gives an empty vector.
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
    // The text before the first parenthesis must equal a name exactly, so asking for conSetSystem
    // does not also bring in conSetSystemHwnd.
    for (const std::string& line : Log())
        if (functions.contains(line.substr(0, line.find('(')))) calls.push_back(line);
    return calls;
}

// Converts to UTF-8 so that the descriptor's wide strings compare with plain literals.
std::string Name(const wchar_t* text)
{
    return QString::fromWCharArray(text).toStdString();
}

class WelmarcBase : public WelmarcHostTest {};

// The variant name follows the machine type taken over by sysSetMachineControllorInstance, not by
// sysPlugin itself. Each sysPlugin call hands out a variants array that the caller frees with
// delete[], hence the two deletes here.
TEST_F(WelmarcBase, DescriptorNamesTheVariantOfTheMachineType)
{
    // Before the controller was asked: the milling variant.
    SysPluginInfo info{};
    sysPlugin(&info);
    EXPECT_EQ(Name(info.name), "Welmarc");
    ASSERT_EQ(info.count, 1);
    ASSERT_NE(info.variants, nullptr);
    EXPECT_EQ(Name(info.variants[0].name), "21M/22M");
    EXPECT_EQ(info.variants[0].panelTypes, 0);
    EXPECT_EQ(info.variants[0].index, 0);
    delete[] info.variants;
    // Filling the descriptor must leave no call in the controller's log.
    EXPECT_THAT(Log(), IsEmpty());

    // Only type 1 gives the milling name; 0, 2 and 255 all give the turning one. 255 is the
    // largest unsigned char and must come back as 255, not as a negative number.
    for (const auto& [type, name] : {std::pair{0, "21T/22T"}, {1, "21M/22M"}, {2, "21T/22T"}, {255, "21T/22T"}}) {
        fakeconSetMachineType(static_cast<unsigned char>(type));
        EXPECT_EQ(sysSetMachineControllorInstance(nullptr, nullptr), type);
        SysPluginInfo again{};
        sysPlugin(&again);
        EXPECT_EQ(Name(again.variants[0].name), name) << type;
        delete[] again.variants;
    }
    // The type is held behind the free sys functions and not in a window, so the test ends on
    // milling, as it began, rather than on 255.
    fakeconSetMachineType(1);
    sysSetMachineControllorInstance(nullptr, nullptr);
}

// Covers the exports in the two states without a window, before the first Create and after
// sysDestroyDlg, and the sub panel in between, when a window does exist.
TEST_F(WelmarcBase, SubPanelIsAlwaysNullAndExportsWithoutWindowDoNothing)
{
    sysCreatSubSysPanel(hostHandle, 0, 0, 0, 0, 1);
    EXPECT_EQ(sysGetSubSysPanelInstance(), nullptr);
    sysDestroySubSysPanel();
    EXPECT_EQ(sysGetSYSInstance(), nullptr);
    EXPECT_THAT(Log(), IsEmpty());
    platform::MSG message{};
    EXPECT_EQ(sysDllPreTranslateMessage(&message), 0);
    EXPECT_FALSE(sysCheckIfFileOpened());
    // The -1 is a sentinel: if it survives, the export returned without writing, and the null
    // pointers beside it did no harm.
    int left = -1;
    sysGetChildRect(&left, nullptr, nullptr, nullptr);
    EXPECT_EQ(left, -1);
    // There is no result to compare here; the call only has to return with null and valid pointers
    // mixed.
    unsigned char code = 1, state = 1;
    sysVMC2PC(nullptr, &code, nullptr, &state);

    Create();
    EXPECT_EQ(sysGetSubSysPanelInstance(), nullptr);
    sysDestroyDlg();
    EXPECT_EQ(sysGetSubSysPanelInstance(), nullptr);
    EXPECT_EQ(sysGetSYSInstance(), nullptr);
}

// The values are compared as vectors so that one failure prints the whole set. The host's size
// does not scale everything by one factor: rows grow from 21 to 24 while the page height falls
// from 234 to 230.
TEST_F(WelmarcBase, DefaultMetricsAndHostMetrics)
{
    const WelmarcMetrics defaults = WelmarcMetrics::Defaults();
    EXPECT_EQ(std::vector<int>({defaults.rowHeight, defaults.softKeyBarHeight, defaults.pageHeight,
                                defaults.largeFontHeight, defaults.mediumFontHeight, defaults.smallFontHeight}),
              std::vector<int>({21, 62, 234, 21, 16, 14}));
    EXPECT_FALSE(defaults.fromHost);

    const WelmarcMetrics host = MetricsFromHost(600, 400);
    EXPECT_EQ(std::vector<int>({host.rowHeight, host.softKeyBarHeight, host.pageHeight, host.largeFontHeight,
                                host.mediumFontHeight, host.smallFontHeight}),
              std::vector<int>({24, 74, 230, 22, 21, 19}));
    // QRect serves only to compare left, top, width and height at once.
    EXPECT_EQ(QRect(host.screenLeft, host.screenTop, host.windowWidth, host.windowHeight), QRect(0, 0, 750, 550));
    EXPECT_TRUE(host.fromHost);
}

// A window created with a host size takes its position from the last two arguments, but its extent
// from the metrics: 600 by 400 at (5, 7) becomes 750 by 550 at (5, 7). The metrics it leaves
// behind are shared by the plug-in, which the second Create shows.
TEST_F(WelmarcBase, HostSizeGivesItsMetricsAndABareScreen)
{
    WelmarcSystem& window = Create(1, 600, 400, 5, 7);
    EXPECT_EQ(window.geometry(), QRect(5, 7, 750, 550));
    EXPECT_EQ(PluginMetrics().rowHeight, 24);
    EXPECT_TRUE(PluginMetrics().fromHost);
    // Fonts are made from the metrics of the moment.
    EXPECT_EQ(window.MediumFont(), platform::qt::makeFont(L"Courier New", 21, 400));
    // The 22 here and the 21 above are the host's large and medium font heights; the defaults
    // would be 21 and 16.
    EXPECT_EQ(window.LargeFont(), platform::qt::makeFont(L"STHeiti", 22, 400));
    // isVisibleTo asks only whether something between the control and the window is hidden, so the
    // answer does not depend on the host window being shown.
    EXPECT_FALSE(window.Key(510)->isVisibleTo(&window));
    EXPECT_FALSE(window.BitmapButton(welmarc::kEmergencyButton)->isVisibleTo(&window));
    EXPECT_FALSE(window.Label(welmarc::kFeedOverrideLabel)->isVisibleTo(&window));
    // With a host size the screen starts at the window's corner and the strip takes the host's row
    // height of 24, against (18, 25) and 21 by default.
    EXPECT_EQ(window.TitleStrip().geometry(), QRect(0, 0, 480, 24));

    // Width 0 afterwards keeps the host's values and hides nothing.
    WelmarcSystem& again = Create(1, 0, 400);
    // A width of 0 counts as no size even with a height of 400. This is a new window, so the 750
    // by 550 can only come from metrics kept since the first Create. The earlier reference must
    // not be used any more, since a second Create leaves just one window.
    EXPECT_EQ(again.size(), QSize(750, 550));
    EXPECT_EQ(PluginMetrics().rowHeight, 24);
    EXPECT_TRUE(again.Key(510)->isVisibleTo(&again));
}

TEST_F(WelmarcBase, WithoutSizeTheWindowIs672By645WithItsControls)
{
    WelmarcSystem& window = Create(1, 0, 0, 3, 4);
    EXPECT_EQ(window.geometry(), QRect(3, 4, 672, 645));
    EXPECT_EQ(window.parentWidget(), hostWindow.get());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(PluginMetrics().rowHeight, 21);
    // The key ids run without a gap from 510 to 603. The ASSERT ends the test before a missing key
    // would be dereferenced.
    for (int id = 510; id <= 603; ++id) {
        ASSERT_NE(window.Key(id), nullptr) << id;
        EXPECT_TRUE(window.Key(id)->isVisible()) << id;
    }
    // An id just past the last key gives null, so callers can test the result of the lookup.
    EXPECT_EQ(window.Key(604), nullptr);
    EXPECT_EQ(window.Key(510)->FirstPart(), "A");
    EXPECT_EQ(window.Key(510)->SecondPart(), "X");
    for (int id : {welmarc::kEmergencyButton, welmarc::kPowerOnButton, welmarc::kPowerOffButton})
        EXPECT_TRUE(window.BitmapButton(id)->isVisible()) << id;
    EXPECT_EQ(window.GetTemplateId(), 500);
    EXPECT_EQ(window.Label(welmarc::kSpindleOverrideLabel)->text(), "主轴修调");
    EXPECT_EQ(window.Label(welmarc::kSpindleOverrideLabel)->font(), window.MediumFont());
}

TEST_F(WelmarcBase, StartSequenceRunsInOrderAndEngagesTheEmergencyStop)
{
    WelmarcSystem& window = Create(1);
    // Other calls in the log are filtered out, so the test fixes the relative order of these
    // functions but does not forbid further calls between them.
    std::vector<std::string> calls = CallsOf(
        {"conSwitchSystem", "conSetSystemHwnd", "conResetCodeParam", "conResetControlParam", "conSetSpRate",
         "conSetRapidRate", "conSetFeedrate", "conSetSpindleV", "conSetSystem", "conInitPos", "conInitRelPos",
         "conEmergencyStop", "conSetRapid", "conSysModeSelect", "conSetPosDisplayMode"});
    // This must stop the test on a wrong count, because the next line indexes the second entry.
    ASSERT_EQ(calls.size(), 15u);
    calls[1] = calls[1].substr(0, calls[1].find('('));  // the handle's value varies
    EXPECT_THAT(calls,
                ElementsAre(R"(conSwitchSystem("welmarc\21m", "coderule\ostrel.cmt", "coderule\ostrel_macro.cmt"))",
                            "conSetSystemHwnd", "conResetCodeParam()", "conResetControlParam()", "conSetSpRate(1)",
                            "conSetRapidRate(1)", "conSetFeedrate(1)", "conSetSpindleV(60)", "conSetSystem(1)",
                            "conInitPos()", "conInitRelPos()", "conEmergencyStop()", "conSetRapid(0)",
                            "conSysModeSelect(6)", "conSetPosDisplayMode(5)"));
    // Asks the controller for its state, beyond the log line that shows the call was made.
    EXPECT_TRUE(conIsEStop());
    const CWelmarcBitmapButton* stop = window.BitmapButton(welmarc::kEmergencyButton);
    // Both pictures are the engaged one, so pressing the button does not change its look while the
    // stop is in force. The power buttons below have separate up and down pictures.
    EXPECT_EQ(stop->ReleasedBitmap(), welmarc::kEmergencyEngaged);
    EXPECT_EQ(stop->PressedBitmap(), welmarc::kEmergencyEngaged);
    EXPECT_EQ(window.BitmapButton(welmarc::kPowerOnButton)->ReleasedBitmap(), welmarc::kPowerOnUp);
    EXPECT_EQ(window.BitmapButton(welmarc::kPowerOnButton)->PressedBitmap(), welmarc::kPowerOnDown);
    EXPECT_EQ(window.BitmapButton(welmarc::kPowerOffButton)->ReleasedBitmap(), welmarc::kPowerOffUp);
    EXPECT_EQ(window.BitmapButton(welmarc::kPowerOffButton)->PressedBitmap(), welmarc::kPowerOffDown);
    // Sized to the pictures the plug-in carries.
    EXPECT_EQ(stop->size(), QSize(64, 64));
    EXPECT_EQ(window.BitmapButton(welmarc::kPowerOnButton)->size(), QSize(48, 32));
}

// Type 0 selects the turning folder, and the start sequence test covers milling with type 1. Type
// 2 switches nothing, although the descriptor still gives it the turning name.
TEST_F(WelmarcBase, MachineTypeChoosesTheSystemFolder)
{
    Create(0);
    // The raw string keeps the backslashes as they are logged; in an ordinary literal \21 would be
    // read as an octal escape.
    EXPECT_THAT(CallsOf({"conSwitchSystem"}),
                ElementsAre(R"(conSwitchSystem("welmarc\21t", "coderule\ostrel.cmt", "coderule\ostrel_macro.cmt"))"));
    // Without this the switch made by the first Create would still be in the log and the emptiness
    // check below would fail.
    fakeconClearLog();
    // Neither milling nor turning: the controller keeps its system.
    Create(2);
    EXPECT_THAT(CallsOf({"conSwitchSystem"}), IsEmpty());
}

// The default rows stack without gaps from the top at 25: 25 + 21 = 46, 46 + 21 = 67, 67 + 234 =
// 301, 301 + 21 = 322, 322 + 21 = 343, where the soft keys begin. A changed row or page height
// therefore moves everything beneath it.
TEST_F(WelmarcBase, DefaultPlacementOfTheScreen)
{
    WelmarcSystem& window = Create();
    EXPECT_EQ(window.TitleStrip().geometry(), QRect(18, 25, 336, 21));
    EXPECT_EQ(window.MenuStrip().geometry(), QRect(18, 46, 336, 21));
    for (QWidget* page : std::initializer_list<QWidget*>{&window.CoordinatePage(), &window.PositionPage(),
                                                         &window.WorkCoordinatePage(), &window.OffsetPage(),
                                                         &window.EditorPage()})
        EXPECT_EQ(page->geometry(), QRect(18, 67, 336, 234));
    // The MDI page is 420 wide instead of 336, so it reaches across the right panel's columns to x
    // = 438.
    EXPECT_EQ(window.MdiPage().geometry(), QRect(18, 67, 420, 234));
    EXPECT_EQ(window.StatusStrip().geometry(), QRect(18, 301, 336, 21));
    EXPECT_EQ(window.CommandStrip().geometry(), QRect(18, 322, 67, 21));
    // Starts where the command strip ends, 18 + 67 = 85, and ends at 353, one pixel short of the
    // right panel.
    EXPECT_EQ(window.InputLine().geometry(), QRect(85, 322, 268, 21));
    EXPECT_EQ(window.SoftKeyBar().geometry(), QRect(18, 343, 420, 62));
    // Fills the space beside the rows: from 18 + 336 = 354 to 438, the right end of the soft key
    // bar, and from 25 down to 343, its top.
    EXPECT_EQ(window.RightPanel().geometry(), QRect(354, 25, 84, 318));

    int left = 0, top = 0, right = 0, bottom = 0;
    // The export answers with edges, not sizes. They are those of the title strip: 18 + 336 = 354
    // and 25 + 21 = 46.
    sysGetChildRect(&left, &top, &right, &bottom);
    EXPECT_EQ(std::vector<int>({left, top, right, bottom}), std::vector<int>({18, 25, 354, 46}));
}

// Each page must know the window as its owner as well as its Qt parent, and must already have a
// native-style handle although it is still hidden.
TEST_F(WelmarcBase, PagesHaveTheirTemplatesAndPointBackAtTheWindow)
{
    WelmarcSystem& window = Create();
    const std::pair<CWelmarcPage*, int> pages[] = {
        {&window.RightPanel(), 315},     {&window.CoordinatePage(), 316}, {&window.PositionPage(), 318},
        {&window.MdiPage(), 319},        {&window.WorkCoordinatePage(), 313}, {&window.OffsetPage(), 320},
        {&window.EditorPage(), 321},     {&window.FilePage(), 322}};
    for (const auto& [page, id] : pages) {
        EXPECT_EQ(page->Owner(), &window) << id;
        EXPECT_NE(page->Handle(), nullptr) << id;
        EXPECT_EQ(page->parentWidget(), &window) << id;
    }
}

// These texts are in place right after Create, before the power is on and while the strips are
// still hidden.
TEST_F(WelmarcBase, StartTextsOfTheStrips)
{
    WelmarcSystem& window = Create();
    EXPECT_EQ(window.TitleStrip().ShownText(0), "WELMARC  ");
    EXPECT_EQ(window.TitleStrip().ShownText(1), "手动");
    EXPECT_EQ(window.TitleStrip().ShownText(2), "运行正常");
    EXPECT_EQ(window.TitleStrip().ShownText(3), "时间");
    EXPECT_TRUE(window.TitleStrip().ClockRunning());
    EXPECT_EQ(window.MenuStrip().Cell(0).text, "当前加工行:");
    EXPECT_EQ(window.MenuStrip().Cell(0).flag, 0);
    EXPECT_EQ(window.CommandStrip().Cell(0).text, "主菜单:");
    const char* const status[] = {"直径", "毫米", "分进给", "", "%100", "", "%100", "", "%100"};
    // Stops the test on a wrong count before the loop reads cells 0 to 8.
    ASSERT_EQ(window.StatusStrip().CellCount(), 9);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(window.StatusStrip().Cell(i).text, QString::fromUtf8(status[i])) << i;
    // A COLORREF stores its bytes as 0x00BBGGRR, so this value is cyan, and the 0x0000FFFF below
    // is yellow and not cyan.
    EXPECT_EQ(window.StatusStrip().TextColor(), 0x00FFFF00u);
    EXPECT_EQ(window.TitleStrip().BackgroundColor(), 0x0000FFFFu);
    EXPECT_EQ(window.SoftKeyBar().KeyCount(), 10);
    // Compares addresses, not fonts: the strip points at the font the window owns, so that font
    // must stay alive as long as the strip draws with it.
    EXPECT_EQ(window.TitleStrip().DisplayFont(), &window.MediumFont());
    EXPECT_EQ(window.InputLine().DisplayFont(), &window.MediumFont());
    EXPECT_EQ(window.InputLine().BackgroundColor(), 0x00C0C0C0u);
    for (int menu = 0; menu < 4; ++menu) EXPECT_FALSE(window.Menu(menu).isVisible());
}

// Goes through off, on and off again. Power is the controller's state; the test calls
// ShowScreenForPower after each change to bring the widgets into line with it.
TEST_F(WelmarcBase, ScreenAppearsOnlyWithThePower)
{
    WelmarcSystem& window = Create();
    QWidget* const screen[] = {&window.TitleStrip(),   &window.MenuStrip(),    &window.InputLine(),
                               &window.StatusStrip(),  &window.CommandStrip(), &window.SoftKeyBar()};
    QWidget* const pages[] = {&window.RightPanel(),   &window.CoordinatePage(),     &window.PositionPage(),
                              &window.MdiPage(),      &window.WorkCoordinatePage(), &window.OffsetPage(),
                              &window.EditorPage(),   &window.FilePage()};
    for (QWidget* widget : screen) EXPECT_FALSE(widget->isVisible()) << widget->objectName().toStdString();
    for (QWidget* page : pages) EXPECT_FALSE(page->isVisible());

    conOnPowerOnControllor(1);
    window.ShowScreenForPower();
    for (QWidget* widget : screen) EXPECT_TRUE(widget->isVisible()) << widget->objectName().toStdString();
    // Of the pages, the coordinate page and the right panel come up with the power; the ones
    // checked below stay hidden until something else shows them.
    EXPECT_TRUE(window.CoordinatePage().isVisible());
    EXPECT_TRUE(window.RightPanel().isVisible());
    // The casts give the braced list one element type; pointers to different page classes would
    // not deduce.
    for (QWidget* page : {static_cast<QWidget*>(&window.PositionPage()), static_cast<QWidget*>(&window.MdiPage()),
                          static_cast<QWidget*>(&window.EditorPage()), static_cast<QWidget*>(&window.FilePage())})
        EXPECT_FALSE(page->isVisible());

    conOnPowerOnControllor(0);
    window.ShowScreenForPower();
    for (QWidget* widget : screen) EXPECT_FALSE(widget->isVisible());
    for (QWidget* page : pages) EXPECT_FALSE(page->isVisible());
    // The keys stay.
    EXPECT_TRUE(window.Key(560)->isVisible());
}

// The answer depends on the kind first and, for statics, on the control id: a dialog gets a brush,
// a label gets text colour and transparency without a brush, and the input line gets a fill of its
// own.
TEST_F(WelmarcBase, ColourHandlerAnswers)
{
    WelmarcSystem& window = Create();
    const CtlColors dialog = window.OnCtlColor(CtlKind::Dialog, 0);
    ASSERT_TRUE(dialog.brush.has_value());
    EXPECT_EQ(*dialog.brush, 0x00615140u);
    const CtlColors label = window.OnCtlColor(CtlKind::Static, welmarc::kRapidOverrideLabel);
    EXPECT_FALSE(label.brush.has_value());
    EXPECT_EQ(label.textColor, std::optional<COLORREF>(0x00FFFFFF));
    EXPECT_TRUE(label.transparent);
    EXPECT_EQ(label.font, &window.MediumFont());
    // The input line is asked for as a static like the label above, so the id alone makes the
    // difference.
    const CtlColors input = window.OnCtlColor(CtlKind::Static, welmarc::kInputLine);
    EXPECT_TRUE(input.fillFirst.has_value());
    EXPECT_FALSE(input.textColor.has_value());
    EXPECT_EQ(input.font, &window.MediumFont());
    EXPECT_FALSE(window.OnCtlColor(CtlKind::Other, 0).brush.has_value());
    // The window's own background.
    const QImage image = window.grab().toImage();
    // The dialog brush 0x00615140 read as 0x00BBGGRR gives red 0x40, green 0x51 and blue 0x61.
    // Pixel (1, 1) lies outside the screen area, which starts at (18, 25).
    EXPECT_EQ(image.pixelColor(1, 1), QColor(0x40, 0x51, 0x61));
}

// A visible file page takes the typing, and its focus position picks the line: 1 is the file name,
// 4 the search text. Once it is hidden, letters go to the input line, but only while the editor
// page is shown.
TEST_F(WelmarcBase, LetterAndSpaceKeysTypeIntoTheFilePageByItsFocus)
{
    WelmarcSystem& window = Create();
    conOnPowerOnControllor(1);
    window.ShowScreenForPower();
    window.FilePage().show();
    window.FilePage().SetFocusPosition(1);
    // Before SetUpperCase the key types its second part, X; with SetUpperCase(1) it types its
    // first part, A. Both are letters in upper case, so the flag selects the part and not the
    // case.
    window.Key(welmarc::kKeyAX)->click();
    EXPECT_EQ(window.FilePage().FileNameLine().Text(), "X");
    window.SetUpperCase(1);
    // A WM_COMMAND carrying the key's id must do the same as a click, so this adds the A between
    // the X and the space.
    platform::SendMessage(window.Handle(), WM_COMMAND, welmarc::kKeyAX, 0);
    window.Key(welmarc::kKeySpace)->click();
    EXPECT_EQ(window.FilePage().FileNameLine().Text(), "XA ");

    window.FilePage().SetFocusPosition(4);
    window.Key(welmarc::kKeyAX)->click();
    window.Key(welmarc::kKeySpace)->click();
    EXPECT_EQ(window.FilePage().SearchLine().Text(), "A ");
    // Focus 0 takes letters into the name line, but no space.
    window.FilePage().SetFocusPosition(0);
    window.Key(welmarc::kKeySpace)->click();
    window.FilePage().SetFocusPosition(2);
    window.Key(welmarc::kKeyAX)->click();
    // The unchanged text proves two things at once: the space pressed at focus 0 and the letter
    // pressed at focus 2 were both dropped.
    EXPECT_EQ(window.FilePage().FileNameLine().Text(), "XA ");
    // Nothing typed while the file page was up, not even the dropped keys, may reach the input
    // line.
    EXPECT_TRUE(window.InputLine().Text().isEmpty());

    // Without the file page: the input line while the editor is shown.
    window.FilePage().hide();
    // Neither the file page nor the editor is shown now, so the letter is lost and not kept for
    // later.
    window.Key(welmarc::kKeyAX)->click();
    EXPECT_TRUE(window.InputLine().Text().isEmpty());
    window.EditorPage().show();
    window.SetUpperCase(0);
    window.Key(welmarc::kKeyAX)->click();
    window.Key(welmarc::kKeySpace)->click();
    EXPECT_EQ(window.InputLine().Text(), "X ");
}

// Create replaces an existing window instead of adding one beside it, and sysGetSYSInstance
// follows to the newer one.
TEST_F(WelmarcBase, SecondCreateLeavesOneWindowAndDestroyStopsTheClock)
{
    Create();
    WelmarcSystem& second = Create();
    int windows = 0;
    // Only direct children are searched, and the cast picks the plug-in's windows out from any
    // other widgets of the host.
    for (QWidget* child : hostWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (dynamic_cast<WelmarcSystem*>(child) != nullptr) ++windows;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(sysGetSYSInstance(), &second);
    sysDestroyDlg();
    EXPECT_EQ(sysGetSYSInstance(), nullptr);
    // No events are processed before this check, so the window has to be gone from the host as
    // soon as sysDestroyDlg returns.
    EXPECT_TRUE(hostWindow->findChildren<WelmarcSystem*>().isEmpty());
}

TEST_F(WelmarcBase, ExportWritesTheCurrentProgramToThePath)
{
    // No window has been created, so the export has to work without one.
    sysExprotCnc(L"/tmp/out.nc");
    EXPECT_THAT(CallsOf({"conSysWriteFile"}), ElementsAre(R"(conSysWriteFile("/tmp/out.nc", 1))"));
    sysExprotCnc(nullptr);
    // The log was not cleared, so the count of one is the first call; the null path added none.
    EXPECT_EQ(CallsOf({"conSysWriteFile"}).size(), 1u);
}

TEST_F(WelmarcBase, ImportOfAMissingFileChangesNothing)
{
    Create();
    // Makes sure a window with a program view exists, so that the import below cannot pass merely
    // for want of one.
    ASSERT_NE(static_cast<WelmarcSystem*>(sysGetSYSInstance())->GetProgramView(), nullptr);
    int buffer = 0;
    // Gives the controller a program before the import. The log is cleared afterwards so that only
    // calls made by the import are judged.
    conSysCreatCode(L"O0001", &buffer);
    fakeconClearLog();
    // The test relies on this path not existing. The import must then neither open nor write a
    // file in the controller, nor put a request to the user.
    sysImportCnc(L"/tmp/x/O0002", L"O0002");
    EXPECT_THAT(notifier->requests(), IsEmpty());
    EXPECT_THAT(CallsOf({"conSysOpenFile", "conSysWriteFile"}), IsEmpty());
}

}  // namespace
