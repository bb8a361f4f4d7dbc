// The Welmarc window over the fake controller with its key, soft-key,
// machine-key and notification logic wired in: what a user's clicks, PC keys
// and the controller's messages change on the real widgets.
#include "metrics/welmarc_metrics.h"
#include "mdi/mdi_layout.h"
#include "panel/operator_panel.h"
#include "system/welmarc_ids.h"
#include "system/welmarc_system.h"
#include "welmarc_host_fixture.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/sysplugin.h>

#include <controllor/con.h>
#include <platform/msg.h>
#include <platform/notifier.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>

namespace {

namespace key = welmarc::operator_key;

class WelmarcWindow : public WelmarcHostTest {
protected:
    // Created and switched on with the power key.
    WelmarcSystem& CreatePowered()
    {
        WelmarcSystem& window = Create();
        window.BitmapButton(key::PowerOn)->click();
        return window;
    }

    static BOOL PressPcKey(WelmarcSystem& window, WPARAM virtualKey)
    {
        platform::MSG message{};
        message.hwnd = window.Handle();
        message.message = WM_KEYDOWN;
        message.wParam = virtualKey;
        return window.PreTranslateMessage(&message);
    }
};

TEST_F(WelmarcWindow, SoftKeyF1TwiceOpensTheProgramChoiceList)
{
    WelmarcSystem& window = CreatePowered();
    CWelmarcMenu& choice = window.Menu(static_cast<int>(welmarc::MenuWindow::ProgramChoice));
    EXPECT_EQ(window.SoftKeyBar().KeyCount(), 10);
    EXPECT_FALSE(window.SoftKeyBar().Key(0).caption.isEmpty());
    EXPECT_TRUE(choice.isHidden());

    // The soft key's button, then the PC's F1.
    window.Key(welmarc::kSoftKeyF1)->click();
    PressPcKey(window, VK_F1);
    EXPECT_FALSE(choice.isHidden());
    EXPECT_GT(choice.ItemCount(), 0);
    EXPECT_EQ(choice.SelectedIndex(), 0);
    EXPECT_EQ(window.SoftKeyBar().Key(0).pressed, 1);
    // Placed and sized by the list's geometry.
    EXPECT_GT(choice.width(), 0);
    EXPECT_GT(choice.height(), 0);

    // Down moves the list's selection.
    PressPcKey(window, VK_DOWN);
    EXPECT_EQ(choice.SelectedIndex(), choice.ItemCount() > 1 ? 1 : 0);

    // Enter in the list sends its row's choice to the window, which presses
    // that row's soft key: the list is done.
    platform::MSG enter{};
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    EXPECT_TRUE(choice.PreTranslateMessage(enter));
    EXPECT_TRUE(choice.isHidden());
}

TEST_F(WelmarcWindow, KeypadClicksTypeIntoTheInputLineAndEnterClearsIt)
{
    WelmarcSystem& window = CreatePowered();
    window.ShowPage(welmarc::Page::Editor, true);
    const wchar_t first = window.Keypad().CharacterOf(513);
    ASSERT_NE(first, 0);
    window.Key(513)->click();
    window.Key(welmarc::kKeyAX)->click();
    EXPECT_EQ(window.InputLine().Text(), QString(QChar(static_cast<char16_t>(first))) + QStringLiteral("X"));

    // Upper on: its lamp lit and the other legend typed.
    window.Key(welmarc::kUpperKey)->click();
    EXPECT_EQ(window.Key(welmarc::kUpperKey)->GetState(), 1);
    window.Key(welmarc::kKeyAX)->click();
    EXPECT_TRUE(window.InputLine().Text().endsWith(QLatin1Char('A')));

    // An external panel's code types the same way.
    unsigned char raw = 0, code = 3, extra = 0, pressed = 1, released = 0;
    const QString before = window.InputLine().Text();
    window.OnExternalKey(&raw, &code, &extra, &pressed);
    window.OnExternalKey(&raw, &code, &extra, &released);
    EXPECT_EQ(window.InputLine().Text(), before + QStringLiteral("A"));

    window.Key(549)->click();
    EXPECT_TRUE(window.InputLine().Text().isEmpty());
}

TEST_F(WelmarcWindow, NotificationsReachTheWindowsCells)
{
    WelmarcSystem& window = CreatePowered();
    platform::SendMessage(window.Handle(), 1350, 1500, 0);
    EXPECT_EQ(window.PanelCellText(729), "1.50");
    platform::SendMessage(window.Handle(), 1341, 8, 0);
    EXPECT_EQ(window.PanelCellText(733), "M8");
    EXPECT_EQ(window.Key(key::Coolant)->GetState(), 1);
}

TEST_F(WelmarcWindow, PowerAndEmergencyKeysSwapPicturesAndPowerOffClearsLamps)
{
    WelmarcSystem& window = Create();
    CWelmarcBitmapButton& power = *window.BitmapButton(key::PowerOn);
    CWelmarcBitmapButton& stop = *window.BitmapButton(key::EStop);
    EXPECT_EQ(power.ReleasedBitmap(), welmarc::kPowerOnUp);

    const UINT stopBefore = stop.ReleasedBitmap();
    stop.click();
    EXPECT_NE(stop.ReleasedBitmap(), stopBefore);
    EXPECT_EQ(stop.ReleasedBitmap(), stop.PressedBitmap());
    stop.click();
    EXPECT_EQ(stop.ReleasedBitmap(), stopBefore);

    power.click();
    EXPECT_EQ(power.ReleasedBitmap(), welmarc::kPowerOnLitUp);
    EXPECT_EQ(power.PressedBitmap(), welmarc::kPowerOnLitDown);
    EXPECT_FALSE(window.TitleStrip().isHidden());
    for (int lit : {key::Jog, key::Spindle100, key::Rapid100, key::Feed100})
        EXPECT_EQ(window.Key(lit)->GetState(), 1) << lit;

    window.BitmapButton(key::PowerOff)->click();
    EXPECT_EQ(power.ReleasedBitmap(), welmarc::kPowerOnUp);
    EXPECT_EQ(power.PressedBitmap(), welmarc::kPowerOnDown);
    for (int id = key::Auto; id < welmarc::kFirstKey + welmarc::kKeyCount; ++id)
        EXPECT_EQ(window.Key(id)->GetState(), 0) << id;
    EXPECT_TRUE(window.TitleStrip().isHidden());
}

}  // namespace

namespace {

void TypeLine(WelmarcSystem& window, const QString& line)
{
    for (QChar character : line) window.TypeChar(character);
}

TEST_F(WelmarcWindow, EnterOnTheMdiPageFilesTheTypedWords)
{
    WelmarcSystem& window = CreatePowered();
    window.ShowPage(welmarc::Page::Mdi, true);
    // The MDI level's input step, as its soft keys leave it.
    window.SoftKeys().State().MdiSelected = 1;
    window.SoftKeys().State().MdiStep = 5;

    TypeLine(window, QStringLiteral("G1X10F200"));
    window.Key(549)->click();
    EXPECT_TRUE(window.InputLine().Text().isEmpty());
    CWinWelmarcMdi& page = window.MdiPage();
    EXPECT_EQ(page.ControlText(welmarc::mdi::strip::Motion), "G01");
    EXPECT_FALSE(page.Control(822)->isHidden());
    EXPECT_TRUE(page.Control(823)->isHidden());
    EXPECT_EQ(window.BuildMdiText(), "G90G17\nG01X10.000F200.000\n\n");
    EXPECT_TRUE(window.MenuStrip().Cell(1).text.isEmpty());
    // The frame's cycle-start key in MDI runs the page's words.
    fakeconSetMode(1);
    fakeconClearLog();
    window.OnCycleStart();
    const std::string log = fakeconLogText();
    EXPECT_NE(log.find("conSysAnalysis(1"), std::string::npos) << log;
    EXPECT_NE(log.find("O0000"), std::string::npos) << log;

    // A point after a leading G: the words before it stay, the error shows.
    TypeLine(window, QStringLiteral("G18X10.5"));
    window.Key(549)->click();
    EXPECT_EQ(window.MenuStrip().Cell(1).text, QString::fromWCharArray(welmarc::mdi::kFormatError));
    EXPECT_EQ(window.MenuStrip().Cell(1).flag, 1);
    EXPECT_EQ(page.ControlText(welmarc::mdi::kPlaneLabel), "zx");

    window.ClearMdiWords();
    EXPECT_EQ(window.BuildMdiText(), "G90G17\nG00\n\n");
}

}  // namespace
