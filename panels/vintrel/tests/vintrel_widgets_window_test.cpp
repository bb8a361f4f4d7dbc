// The picture controls in the Vintrel window over the fake controller: the
// lamps, the knob, the key icons, and every picture the window loads
// present in its resources and icon folder.
#include "system/panel_buttons.h"
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <fakecon_panel/fake_panel_controller.h>
#include <panelframe/control_id.h>
#include <panelframe/png_resource.h>
#include <panelframe/sysplugin.h>

#include <platform/notifier.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <set>

namespace {

// Creates the Vintrel window through the plugin's exported functions on a shown host widget, then
// checks its lamps, knob and keys and the pictures they need. SetUp prepares the notifier, the
// fake controller and the host; a test then calls Create() itself to get the window. TearDown
// destroys the window before its host. The last test needs no window: it reads the picture
// resources and icon files directly and compares them with the sizes and ids the panel relies on.
class VintrelWindowWidgets : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        // The recorder goes in before the window exists, so picture load failures during creation
        // are caught too.
        previousNotifier = platform::installNotifier(notifier);
        fakeconReset();
        hostWindow = std::make_unique<QWidget>();
        hostWindow->resize(900, 900);
        hostWindow->show();
        hostHandle = platform::qt::bindWindow(hostWindow.get(), nullptr);
    }
    void TearDown() override
    {
        // The dialog was created on the host's handle, so it has to go while the host still
        // exists; the notifier is put back last and still hears anything reported on the way down.
        sysDestroyDlg();
        hostWindow.reset();
        platform::installNotifier(previousNotifier);
    }

    CVintrelSYS& Create()
    {
        fakeconSetMachineType(1);
        sysSetMachineControllorInstance(nullptr, nullptr);
        int x = 0, y = 0, width = 800, height = 755;
        unsigned char variant = 0;
        sysCreatDlg(&hostHandle, &x, &y, &variant, &width, &height);
        // The reference is good until TearDown calls sysDestroyDlg. The static_cast checks nothing
        // and relies on the instance being a CVintrelSYS.
        return *static_cast<CVintrelSYS*>(sysGetSYSInstance());
    }

    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
    std::unique_ptr<QWidget> hostWindow;
    HWND hostHandle = nullptr;
};

TEST_F(VintrelWindowWidgets, LampsAreSixPixelPicturesThatLightUp)
{
    CVintrelSYS& window = Create();
    for (int i = 0; i < vintrel::kLampCount; ++i) {
        CCtrlStaticKey* lamp = window.Lamp(i);
        ASSERT_NE(lamp, nullptr) << i;
        EXPECT_EQ(panelframe::ControlId(lamp), vintrel::kFirstLamp + i);
        EXPECT_TRUE(lamp->HasPicture()) << i;
        EXPECT_EQ(lamp->size(), QSize(6, 6)) << i;
        EXPECT_EQ(lamp->BkColor(), RGB(48, 48, 50)) << i;
    }
    CCtrlStaticKey* lamp = window.Lamp(32);
    // Rendering before, during and after lighting shows that the lit state changes the picture and
    // leaves nothing behind when it is switched off.
    const QImage dark = lamp->Render();
    lamp->SetLit(true);
    EXPECT_NE(lamp->Render(), dark);
    lamp->SetLit(false);
    EXPECT_EQ(lamp->Render(), dark);
    EXPECT_TRUE(notifier->posted().empty());
}

TEST_F(VintrelWindowWidgets, TheKnobShowsItsMiddlePositionAndPostsToTheWindow)
{
    CVintrelSYS& window = Create();
    CCtrlKnob& knob = window.Knob();
    EXPECT_EQ(panelframe::ControlId(&knob), vintrel::kKnob);
    EXPECT_EQ(knob.size(), QSize(190, 167));
    // Position 10 is the middle of 0 to 20: ten steps of 15 degrees are 150 degrees clockwise from
    // the start at 7 o'clock, which is straight up.
    EXPECT_EQ(knob.Position(), 10);
    EXPECT_EQ(knob.PositionCount(), 21);
    EXPECT_EQ(knob.Geometry().centreX, 92);
    EXPECT_EQ(knob.Geometry().centreY, 90);
    EXPECT_EQ(knob.Geometry().startAngle, -120.0);
    EXPECT_EQ(knob.Geometry().stepAngle, 15.0);
    // Its messages go to the window's own handle.
    EXPECT_EQ(platform::qt::windowOf(knob.parentWidget()), window.Handle());
    EXPECT_NE(window.Handle(), nullptr);
}

TEST_F(VintrelWindowWidgets, KeysWithIconFilesShowTheirIcons)
{
    CVintrelSYS& window = Create();
    for (const vintrel::PanelButton& descriptor : vintrel::PanelButtons()) {
        CCtrlButtonCustom* key = window.PanelKey(descriptor.id);
        ASSERT_NE(key, nullptr) << descriptor.id;
        // The test works in both directions: an empty icon name in the table must leave the key
        // without an icon, and any other name must have loaded.
        EXPECT_EQ(key->HasIcon(), descriptor.icon[0] != L'\0') << descriptor.id;
    }
    EXPECT_EQ(window.PanelKey(3006)->IconSize(), QSize(14, 12));
    EXPECT_EQ(window.PanelKey(3031)->IconSize(), QSize(20, 14));
}

// Every picture id and icon file the window loads exists and decodes at the
// size the window expects.
TEST(VintrelPictureResources, EveryPictureTheWindowLoadsExists)
{
    testing_support::ensureWidgetApplication();
    const QString root = QStringLiteral(":/vintrel");
    const auto expectPicture = [&root](UINT id, const char* type, QSize size, bool alpha) {
        QImageReader reader(panelframe::ResourcePath(root, id, type));
        const QImage image = reader.read();
        // A failed ASSERT inside the lambda leaves just the lambda, so the pictures after a
        // missing one are still checked.
        ASSERT_FALSE(image.isNull()) << type << " " << id;
        EXPECT_EQ(image.size(), size) << id;
        // Passing false makes no demand: a picture that happens to have an alpha channel still
        // passes.
        if (alpha) {
            EXPECT_TRUE(image.hasAlphaChannel()) << id;
        }
    };
    expectPicture(vintrel::kBackground, "PNG", QSize(800, 755), false);
    for (UINT id = vintrel::kFirstKnobPicture; id < vintrel::kFirstKnobPicture + vintrel::kKnobPositions; ++id)
        expectPicture(id, "PNG", QSize(190, 167), true);
    expectPicture(vintrel::kLampDark, "PNG", QSize(6, 6), true);
    expectPicture(vintrel::kLampLit, "PNG", QSize(6, 6), true);
    expectPicture(1202, "BITMAP", QSize(86, 89), false);
    expectPicture(1203, "BITMAP", QSize(86, 89), false);
    for (UINT id = 1204; id <= 1211; ++id) expectPicture(id, "BITMAP", QSize(46, 35), false);

    // Keys may share a skin, so the set checks each skin picture once.
    std::set<UINT> skins;
    for (const vintrel::PanelButton& descriptor : vintrel::PanelButtons()) {
        skins.insert(descriptor.skin);
        // The skin is collected before this skip, so keys without an icon still have their skin
        // checked.
        if (descriptor.icon[0] == L'\0') continue;
        const std::filesystem::path icon = std::filesystem::path(NCSIM_BIN_DIR) / "pic" / descriptor.icon;
        EXPECT_FALSE(QImage(QString::fromStdString(icon.string())).isNull()) << icon;
    }
    for (const UINT skin : skins) {
        // Skin ids must lie from kFirstSkin up to, but not including, kLampDark. Unlike in the
        // lambda, a failed ASSERT here ends the whole test.
        ASSERT_GE(skin, vintrel::kFirstSkin);
        ASSERT_LT(skin, vintrel::kLampDark);
        EXPECT_FALSE(QImage(panelframe::ResourcePath(root, skin, "PNG")).isNull()) << skin;
    }
}

}  // namespace
