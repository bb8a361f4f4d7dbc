// The Vintrel picture controls and text forms on their own: the knob's
// click geometry and its message, the display static's clicks and picture
// files, the key lamp, premultiplied pictures, the program view's layout
// forms and run mode, the shared blink phase, the grid's column fractions
// and the lists that ignore the mouse.
#include "controls/ctrl_knob.h"
#include "controls/ctrl_static_display.h"
#include "controls/ctrl_static_key.h"
#include "controls/knob_position.h"
#include "controls/vintrel_base_static.h"
#include "controls/vintrel_messages.h"

#include <panelframe/cnc_list_ctrl.h>
#include <panelframe/control_id.h>
#include <panelframe/ctrl_button_custom.h>
#include <panelframe/coordinate_static.h>
#include <panelframe/edit_static.h>
#include <panelframe/gdi.h>
#include <panelframe/png_image.h>
#include <panelframe/png_resource.h>
#include <panelframe/window_pos.h>

#include <lomdrak/Lomdrak.h>
#include <platform/notifier.h>
#include <platform/qt/qt_dispatcher.h>
#include <testing/temp_dir.h>
#include <testing/widget_application.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using panelframe::ToQColor;

// Drives the Vintrel controls directly, without the panel window, and judges them by what they
// leave behind: posted messages, stored state or rendered pixels. SendMouse hands a synthetic
// event straight to a widget, while messages to a parent are read after RecordingParent has run
// the event loop. The fixture tests put a recording notifier in place for their duration, so
// reports of failed picture loads can be counted. The program view tests add fixed text metrics,
// which lets them check single pixels without depending on a font.
struct Posted {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A parent window whose handle records what its children post to it.
class RecordingParent {
public:
    // The handler captures this and writes into this object's list. The QWidget member rules out
    // copying and moving, so the captured pointer stays good for as long as the object lives.
    RecordingParent()
    {
        window.resize(300, 300);
        handle = platform::qt::bindWindow(&window, [this](UINT message, WPARAM wParam, LPARAM lParam) {
            posted.push_back({message, wParam, lParam});
            return LRESULT{0};
        });
    }
    // The posted messages, once the event loop delivered them.
    const std::vector<Posted>& Delivered()
    {
        // Posted messages wait in the event queue until this runs, so a test calls Delivered()
        // before it looks at posted directly. The reference returned is the live list, not a
        // snapshot: later deliveries show up in it.
        QCoreApplication::processEvents();
        return posted;
    }

    QWidget window;
    HWND handle = nullptr;
    std::vector<Posted> posted;
};

void SendMouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton)
{
    // Qt reports the buttons still down after the event, so a release carries none. A move does
    // carry the button and counts as a drag; without one, Qt drops moves for widgets that do not
    // track the mouse.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    // sendEvent runs the handlers before it returns and does not take ownership, so the event can
    // live on the stack and a test can check the widget's state on its next line.
    QCoreApplication::sendEvent(&widget, &event);
}

class VintrelWidgets : public testing::Test {
protected:
    // Before any member widget of a derived fixture.
    VintrelWidgets() { testing_support::ensureWidgetApplication(); }
    void SetUp() override
    {
        testing_support::ensureWidgetApplication();
        panelframe::SetResourceRoot(QStringLiteral(":/vintrel"));
        // installNotifier hands back the notifier it replaces. TearDown puts that one back, so
        // reports made after this test do not end up in its recorder.
        previousNotifier = platform::installNotifier(notifier);
    }
    void TearDown() override { platform::installNotifier(previousNotifier); }

    // GoogleTest builds a new fixture object for each test, so the recorder starts empty and the
    // report counts below need no reset.
    std::shared_ptr<platform::RecordingNotifier> notifier = std::make_shared<platform::RecordingNotifier>();
    std::shared_ptr<platform::Notifier> previousNotifier;
};

// ---- knob

TEST(VintrelKnobPosition, ClicksRoundTheCentreSelectFifteenDegreeSteps)
{
    // The expected values fit angles measured from the right, counter-clockwise positive, so a
    // start of -120 points to 7 o'clock. Positions count clockwise from there: left is 60 degrees
    // on, 60 / 15 = 4, and straight up is 150 degrees on, giving 10. Angles between steps go to
    // the nearest: the half step case lies about 68 degrees on, 4.53 steps, and gives 5. The
    // centre has no direction and is expected as 6. The function sets no limit at the last
    // picture, so 6 o'clock gives 22.
    const vintrel::KnobGeometry knob{92, 90, -120.0, 15.0};
    const double r = 40;
    const struct {
        const char* where;
        double x, y;
        int position;
    } cases[] = {
        {"centre", 92, 90, 6},
        {"straight up", 92, 90 - r, 10},
        {"left", 92 - r, 90, 4},
        {"right", 92 + r, 90, 16},
        {"5 o'clock", 92 + r * 0.5, 90 + r * 0.8660254037844386, 20},
        {"6 o'clock (330 degrees)", 92, 90 + r, 22},
        {"opposite the start direction", 92 + 10, 90 - 17.320508075688775, 12},
        {"just right of the vertical", 92 + 1e-9, 90 - r, 10},
        {"just left of the vertical", 92 - 1e-9, 90 - r, 10},
        {"a little past a half step", 92 - r, 90 - r * 0.14, 5},
    };
    // The two cases a hair beside the vertical must agree with straight up, as a slope computed
    // there changes sign and grows without bound.
    for (const auto& c : cases) EXPECT_EQ(vintrel::KnobPositionFromPoint(knob, c.x, c.y), c.position) << c.where;
}

TEST_F(VintrelWidgets, KnobTurnsToTheClickAndPostsItsPositionToTheParentWindow)
{
    RecordingParent parent;
    // The knob is a stack object with a Qt parent, so it has to be declared after the parent. It
    // is then destroyed first and detaches itself; the other way round the parent would try to
    // delete it.
    CCtrlKnob knob(15.0, &parent.window);
    panelframe::SetControlId(&knob, 562);
    knob.move(20, 30);
    std::vector<UINT> pictures;
    // One picture for each position: ids 127 to 147 are 21 pictures for positions 0 to 20.
    for (UINT id = 127; id <= 147; ++id) pictures.push_back(id);
    knob.Init(21, pictures, 92, 90, -120.0, 10, RGB(48, 48, 50));
    EXPECT_EQ(knob.size(), QSize(190, 167));
    EXPECT_EQ(knob.pos(), QPoint(20, 30));
    EXPECT_EQ(knob.Position(), 10);
    // copy() takes pixels of its own, so later drawing into the back buffer cannot change the
    // picture kept for comparison.
    const QImage atTen = knob.BackBuffer().Image().copy();

    // The point lies 40 pixels left of the centre, 60 degrees on from the start, so the knob must
    // turn to position 4. Press and release together post one message, with the position in wParam
    // and the control id in lParam.
    SendMouse(knob, QEvent::MouseButtonPress, QPointF(52, 90));
    SendMouse(knob, QEvent::MouseButtonRelease, QPointF(52, 90));
    ASSERT_EQ(parent.Delivered().size(), 1u);
    EXPECT_EQ(parent.posted[0].message, vintrel::WM_KNOB_POSITION);
    EXPECT_EQ(parent.posted[0].wParam, 4u);
    EXPECT_EQ(parent.posted[0].lParam, 562);
    EXPECT_EQ(knob.Position(), 4);
    EXPECT_NE(knob.BackBuffer().Image(), atTen);

    // The gap below the centre: no position, nothing posted, nothing turned.
    SendMouse(knob, QEvent::MouseButtonRelease, QPointF(92, 130));
    // Straight below the centre works out as 330 / 15 = 22, which is past the last position, 20.
    EXPECT_EQ(parent.Delivered().size(), 1u);
    EXPECT_EQ(knob.Position(), 4);
    // Only the left button turns it.
    SendMouse(knob, QEvent::MouseButtonRelease, QPointF(92, 50), Qt::RightButton);
    EXPECT_EQ(parent.Delivered().size(), 1u);
}

// ---- display static

TEST_F(VintrelWidgets, DisplayClicksCycleTheStateAndPostItToTheParent)
{
    RecordingParent parent;
    CCtrlStaticDisplay display(&parent.window);
    panelframe::SetControlId(&display, 1500);
    display.resize(20, 20);
    // Two presses without a release between them: each press counts as a click of its own.
    SendMouse(display, QEvent::MouseButtonPress, QPointF(3, 3));
    SendMouse(display, QEvent::MouseButtonPress, QPointF(3, 3));
    const auto& posted = parent.Delivered();
    ASSERT_EQ(posted.size(), 2u);
    for (const Posted& message : posted) {
        EXPECT_EQ(message.message, vintrel::WM_DISPLAY_CLICK);
        EXPECT_EQ(message.wParam, 1500u);
    }
    // The state sent is the one after the click: 0 becomes 1, then 1 goes back to 0. The control
    // id travels in wParam here, whereas the knob sends its id in lParam.
    EXPECT_EQ(posted[0].lParam, 1);
    EXPECT_EQ(posted[1].lParam, 0);
    EXPECT_EQ(display.ClickState(), 0);
}

TEST_F(VintrelWidgets, PictureFileNamesMatchInAnyLetterCase)
{
    testing_support::TempDir folder("vintrel-widgets");
    QImage bitmap(10, 8, QImage::Format_RGB32);
    bitmap.fill(Qt::red);
    const QString bmpName = QString::fromStdString((folder.path() / "A.BMP").string());
    ASSERT_TRUE(bitmap.save(bmpName, "BMP"));
    QImage picture(12, 6, QImage::Format_ARGB32);
    picture.fill(QColor(0, 255, 0, 128));
    const QString pngName = QString::fromStdString((folder.path() / "b.Png").string());
    ASSERT_TRUE(picture.save(pngName, "PNG"));

    CCtrlStaticDisplay display;
    display.resize(40, 40);
    display.Attach();
    // The control starts at 40 x 40 and takes on the picture's own size, 10 x 8, so the pixel
    // checked at (5, 4) lies inside the bitmap.
    display.SetPictureFile(bmpName, true);
    EXPECT_TRUE(display.HasBitmap());
    EXPECT_EQ(display.size(), QSize(10, 8));
    EXPECT_EQ(display.Render().pixelColor(5, 4), QColor(Qt::red));

    CCtrlStaticKey key;
    key.resize(40, 40);
    key.Attach();
    key.SetPictureFile(pngName, true);
    EXPECT_TRUE(key.HasPicture());
    EXPECT_EQ(key.size(), QSize(12, 6));
    EXPECT_TRUE(notifier->posted().empty());
}

TEST_F(VintrelWidgets, AnUndecodablePictureIsReportedOnceAndLeavesTheTextAlone)
{
    testing_support::TempDir folder("vintrel-widgets");
    const auto corrupt = folder.path() / "broken.png";
    {
        // The file has a .png name and the first six bytes of the PNG signature, but no valid
        // picture after them, so the failure comes from decoding and not from a missing file or an
        // unknown extension.
        std::FILE* file = std::fopen(corrupt.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("\x89PNG\r\n not really a picture", file);
        std::fclose(file);
    }
    CCtrlStaticKey key;
    key.resize(30, 20);
    key.SetBkColor(RGB(48, 48, 50));
    key.SetText(QStringLiteral("1"));
    key.Attach();
    key.SetPictureFile(QString::fromStdString(corrupt.string()), true);
    EXPECT_FALSE(key.HasPicture());
    key.show();
    // Painting must not try the load again or repeat the report; a control that did so would flood
    // the user with messages, one for each repaint.
    for (int i = 0; i < 100; ++i) {
        key.repaint();
        key.Render();
    }
    // The same control failing again with a stream stays one report.
    QBuffer junk;
    junk.setData("junk");
    junk.open(QIODevice::ReadOnly);
    key.SetPicture(&junk);
    key.repaint();
    // Both failed loads, the file and the stream, are counted by the control, but just the first
    // reaches the notifier. It arrives as a posted notice and not as a request.
    ASSERT_EQ(notifier->posted().size(), 1u);
    EXPECT_EQ(notifier->posted()[0].text, L"没加载成功");
    EXPECT_TRUE(notifier->requests().empty());
    EXPECT_EQ(key.LoadFailureReports(), 2);

    // Only the background and the text: no framed box.
    const QImage image = key.Render();
    // The colour looked for is the frame colour of key state 0, so a single such pixel would mean
    // that the failed load had drawn the box.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_NE(image.pixelColor(x, y), ToQColor(RGB(197, 210, 218))) << x << "," << y;

    // A missing picture (no stream) is no failure to report.
    CCtrlStaticKey other;
    other.SetPicture(nullptr);
    EXPECT_EQ(other.LoadFailureReports(), 0);
}

// ---- key lamp

TEST_F(VintrelWidgets, KeyStatesChooseFaceFrameAndTextColours)
{
    CCtrlStaticKey key;
    const struct {
        int state;
        int expectedState;
        COLORREF frame;
        COLORREF text;
    } cases[] = {
        {0, 0, RGB(197, 210, 218), RGB(0, 0, 0)},
        {1, 1, RGB(197, 210, 218), RGB(165, 165, 165)},
        {2, 2, RGB(46, 95, 180), RGB(255, 255, 255)},
        {7, 0, RGB(197, 210, 218), RGB(0, 0, 0)},
    };
    // The face takes whatever colour is passed in, while frame and text colours follow from the
    // state. A state outside 0 to 2, such as 7, is stored as 0 and gets the colours of 0.
    for (const auto& c : cases) {
        key.SetStateBrushes(c.state, RGB(1, 2, 3));
        EXPECT_EQ(key.State(), c.expectedState) << c.state;
        EXPECT_EQ(key.FaceColor(), RGB(1, 2, 3)) << c.state;
        EXPECT_EQ(key.FrameColor(), c.frame) << c.state;
        EXPECT_EQ(key.StateTextColor(), c.text) << c.state;
    }
    // Loading a bitmap puts the state back to 0.
    key.SetStateBrushes(2, RGB(1, 2, 3));
    // State 2 and its face colour are set just before, so the checks show that the load really
    // resets both; the face goes back to black.
    key.SetBitmapResource(1204, false);
    EXPECT_EQ(key.State(), 0);
    EXPECT_EQ(key.FaceColor(), RGB(0, 0, 0));
    EXPECT_TRUE(key.HasBitmap());
}

TEST_F(VintrelWidgets, ALampSwitchesBetweenItsTwoPicturesOverTheBackground)
{
    std::unique_ptr<QIODevice> unlit;
    std::unique_ptr<QIODevice> lit;
    // LoadPngResourceStream returns 0 on success. The streams stay owned by this test, the lamp
    // gets plain pointers, and since they are declared before the lamp they outlive it.
    ASSERT_EQ(LoadPngResourceStream(panelframe::ResourceRoot(), 1230, &unlit), 0);
    ASSERT_EQ(LoadPngResourceStream(panelframe::ResourceRoot(), 1231, &lit), 0);
    CCtrlStaticKey lamp;
    lamp.resize(12, 14);
    lamp.SetText(QStringLiteral("1"));
    lamp.Attach();
    lamp.SetBkColor(RGB(48, 48, 50));
    lamp.SetLampPictures(unlit.get(), lit.get());
    lamp.SetPicture(unlit.get(), true, true);
    // The lamp was 12 x 14 and shrinks to the 6 x 6 picture, and its layout box shrinks with it,
    // although it also has a text.
    EXPECT_EQ(lamp.size(), QSize(6, 6));
    EXPECT_EQ(lamp.LayoutBox(), QRect(0, 0, 6, 6));
    const QImage dark = lamp.Render();
    lamp.SetLit(true);
    EXPECT_TRUE(lamp.IsLit());
    const QImage bright = lamp.Render();
    EXPECT_NE(dark.pixelColor(3, 3), bright.pixelColor(3, 3));
    // Blended by alpha: the round lamp's corners let the ground through, its
    // middle does not.
    lamp.SetBkColor(RGB(0, 0, 255));
    const QImage onBlue = lamp.Render();
    EXPECT_NE(onBlue.pixelColor(0, 0), bright.pixelColor(0, 0));
    EXPECT_EQ(onBlue.pixelColor(3, 3), bright.pixelColor(3, 3));
    lamp.SetBkColor(RGB(48, 48, 50));
    lamp.SetLit(false);
    // Ground and lamp state are both put back first, so the image must match the first one pixel
    // for pixel; anything left over from the lit picture or the blue ground would show.
    EXPECT_EQ(lamp.Render(), dark);
}

// ---- pictures

TEST_F(VintrelWidgets, DecodedPicturesArePremultipliedOnceRoundingDown)
{
    QImage source(1, 1, QImage::Format_ARGB32);
    // With alpha 128 the stored channels become 200 * 128 / 255 = 100, 100 * 128 / 255 = 50 and 50
    // * 128 / 255 = 25, fractions dropped. A second multiplication would turn them into 50, 25 and
    // 12.
    source.setPixel(0, 0, qRgba(200, 100, 50, 128));
    QBuffer bytes;
    bytes.open(QIODevice::ReadWrite);
    ASSERT_TRUE(source.save(&bytes, "PNG"));

    CPngImage picture;
    for (int load = 0; load < 2; ++load) {
        // Saving leaves the buffer's position behind the data, and so does a first load. Both
        // passes succeed only if LoadFromStream starts reading from the beginning by itself.
        ASSERT_TRUE(picture.LoadFromStream(&bytes));
        const QImage& image = picture.Picture();
        ASSERT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        // Reads the stored pixel directly, because QImage's pixelColor would undo the
        // multiplication and hide the values under test.
        const QRgb raw = reinterpret_cast<const QRgb*>(image.constScanLine(0))[0];
        EXPECT_EQ(qRed(raw), 100) << load;
        EXPECT_EQ(qGreen(raw), 50) << load;
        EXPECT_EQ(qBlue(raw), 25) << load;
        EXPECT_EQ(qAlpha(raw), 128) << load;
    }
}

// ---- key icons

// The box around every pure red pixel of the button's face; empty when none.
QRect RedArea(const QImage& image)
{
    // A default QRect is null, and uniting a null rectangle with another yields the other, so the
    // first red pixel sets the box and later ones widen it. The comparison is exact: a blended
    // edge pixel does not count.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == QColor(Qt::red)) area |= QRect(x, y, 1, 1);
    return area;
}

TEST_F(VintrelWidgets, KeyIconsSitWhereTheirLayoutSays)
{
    testing_support::TempDir folder("vintrel-icons");
    QImage icon(8, 8, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    const std::filesystem::path file = folder.path() / "icon.png";
    ASSERT_TRUE(icon.save(QString::fromStdString(file.string()), "PNG"));

    CCtrlButtonCustom key;
    key.SetWindowPos(0, 0, 40, 32, SWP_NOZORDER);
    const struct {
        int layout;
        QRect area;  // the icon's place, centred in its part of the face
    } cases[] = {
        {0, QRect(2, 12, 8, 8)},    // left 30 %: 12 px wide
        {1, QRect(16, 4, 8, 8)},    // upper half: 16 px high
        {2, QRect(16, 12, 8, 8)},   // the whole face
        {-1, QRect()},
        {3, QRect()},
    };
    for (const auto& c : cases) {
        // The same key is used for all layouts, so each call must also wipe the icon drawn before
        // it, or the red box would span both places. For the 40 x 32 face, layout 0 gives x = (12
        // - 8) / 2 = 2 and y = (32 - 8) / 2 = 12. Layouts -1 and 3 draw nothing, yet the icon
        // stays loaded and keeps its size.
        key.SetIconFile(file, c.layout);
        EXPECT_TRUE(key.HasIcon()) << c.layout;
        EXPECT_EQ(key.IconSize(), QSize(8, 8)) << c.layout;
        EXPECT_EQ(RedArea(key.BackBuffer()), c.area) << c.layout;
    }
    // A file that is not a picture leaves no icon.
    key.SetIconFile(folder.path() / "missing.png", 2);
    EXPECT_FALSE(key.HasIcon());
    EXPECT_EQ(key.IconSize(), QSize(0, 0));
    EXPECT_TRUE(RedArea(key.BackBuffer()).isEmpty());
}

// ---- program view forms

class FixedMetrics : public panelframe::WordMetrics {
public:
    // With these numbers line n of unwrapped text fills the pixel rows 10n to 10n + 9, which is
    // what the pixel checks in the view tests count on.
    int LineHeight() const override { return 10; }
    int AverageCharWidth() const override { return 6; }
    int TextWidth(const std::wstring& word) const override { return 6 * static_cast<int>(word.size()); }
};

ProgramWordTable Table(const panelframe::ProgramWords& lines)
{
    ProgramWordTable table;
    for (const auto& line : lines) table.AppendLine(line);
    return table;
}

class VintrelProgramView : public VintrelWidgets {
protected:
    void SetUp() override
    {
        VintrelWidgets::SetUp();
        view.resize(100, 50);
        view.SetMetrics(&metrics);
        view.SetColors(RGB(255, 255, 255), RGB(0, 0, 0));
        view.SetHighlightColors(RGB(0, 0, 200), RGB(255, 255, 255));
    }
    // Declared before the view, which is given a pointer to it, so the metrics are destroyed after
    // the view.
    FixedMetrics metrics;
    CEditStatic view;
};

TEST_F(VintrelProgramView, NoProgramLeavesAnEmptyViewWithTheCursorAtTheStart)
{
    const ProgramWordTable table = Table({{L"O0001", L";"}, {L"G01", L"X10", L";"}});
    view.SetProgram(&table);
    int line = 1, word = 2;
    bool redraw = false;
    view.SetCursor(&line, &word, &redraw);
    view.SetProgram(nullptr);
    view.GetCursor(&line, &word);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(word, 0);
    EXPECT_EQ(view.Layout().lineCount, 0);
    EXPECT_EQ(view.GetCurrentWord(), nullptr);
    const QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(95, 45), QColor(Qt::white));
}

TEST_F(VintrelProgramView, LineHeightsAndLongLines)
{
    std::vector<std::wstring> sixty(60, L"X1");
    const ProgramWordTable table = Table({{L"G01", L";"}, {}, sixty});
    view.SetProgram(&table);
    EXPECT_EQ(view.LineHeight(0), 10);
    EXPECT_EQ(view.LineHeight(1), 0);
    EXPECT_EQ(view.LineHeight(9), 0);
    // Every word of a long line is laid out, wrapping over many rows.
    EXPECT_EQ(view.Layout().WordCount(2), 60);
    const RECT last = view.Layout().WordRect(2, 59);
    EXPECT_GT(last.right, last.left);
    // A word takes 12 pixels, so at most eight fit across the 100 pixel view and sixty need at
    // least eight rows, 80 pixels.
    EXPECT_GT(view.LineHeight(2), 10 * 5);
}

TEST_F(VintrelProgramView, AllocationRefusesCountsItCannotHold)
{
    EXPECT_TRUE(view.AllocateLayout(3));
    EXPECT_EQ(view.Layout().lineCount, 3);
    EXPECT_EQ(view.LineHeight(2), 0);
    // A refused count does not keep the earlier layout: the three lines allocated above are gone
    // after -1, and lineCount is 0.
    for (const int count : {-1, INT_MAX}) {
        EXPECT_FALSE(view.AllocateLayout(count)) << count;
        EXPECT_EQ(view.Layout().lineCount, 0) << count;
    }
}

TEST_F(VintrelProgramView, RunModeFreezesTheArrowsAndMarksTheWholeLine)
{
    const ProgramWordTable table = Table({{L"O0001", L";"}, {L"G01", L"X10", L";"}, {L"M30", L";"}});
    view.SetProgram(&table);
    int line = 1, word = 1;
    bool redraw = true;
    view.SetCursor(&line, &word, &redraw);
    view.SetLineMode(true);
    view.CursorDown();
    view.CursorUp();
    view.NextWord();
    view.PrevWord();
    view.GetCursor(&line, &word);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(word, 1);
    // The band runs across the whole width on the cursor line only.
    const QImage image = view.grab().toImage();
    EXPECT_EQ(image.pixelColor(98, 15), ToQColor(RGB(0, 0, 200)));
    EXPECT_EQ(image.pixelColor(98, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(98, 25), QColor(Qt::white));
    // Out of run mode the arrows move again and only the word is marked.
    view.SetLineMode(false);
    view.NextWord();
    view.GetCursor(&line, &word);
    EXPECT_EQ(word, 2);
    EXPECT_EQ(view.grab().toImage().pixelColor(98, 15), QColor(Qt::white));
}

// ---- blinking statics

TEST_F(VintrelWidgets, BlinkingStaticsShareOnePhaseAndOnlyTheTickingOneChanges)
{
    CVintrelBaseStatic first;
    CVintrelBaseStatic second;
    for (CVintrelBaseStatic* field : {&first, &second}) {
        field->resize(60, 20);
        field->SetColors(RGB(192, 192, 192), RGB(0, 0, 0));
        field->SetBlinkColors(RGB(255, 0, 0), RGB(0, 0, 255));
        field->StartBlink(500);
        EXPECT_TRUE(field->IsBlinking());
    }
    // The tick is called by hand, so the test does not wait the 500 ms. The phase is shared
    // between objects and may stand either way here, so the checks ask for a colour other than
    // black and not for a certain one.
    first.OnTimer(CVintrelBaseStatic::kBlinkTimer);
    const COLORREF firstAfterTick = first.TextColor();
    EXPECT_NE(firstAfterTick, RGB(0, 0, 0));
    EXPECT_EQ(second.TextColor(), RGB(0, 0, 0));
    // The second's tick sees the phase the first's tick left: the other colour.
    second.OnTimer(CVintrelBaseStatic::kBlinkTimer);
    EXPECT_NE(second.TextColor(), firstAfterTick);
    EXPECT_NE(second.TextColor(), RGB(0, 0, 0));
    // A tick recolours the static that received it and no other, so two statics ticking in turn
    // show opposite colours.
    EXPECT_EQ(first.TextColor(), firstAfterTick);
    // Another timer changes nothing; a stopped static ignores ticks.
    first.OnTimer(99);
    EXPECT_EQ(first.TextColor(), firstAfterTick);
    first.StopBlink();
    first.OnTimer(CVintrelBaseStatic::kBlinkTimer);
    // Stopping leaves the last blink colour in place; the text does not return to the black given
    // to SetColors.
    EXPECT_EQ(first.TextColor(), firstAfterTick);
    EXPECT_FALSE(first.IsBlinking());
}

TEST_F(VintrelWidgets, APlainStaticFallsBackToTheFixedFace)
{
    CVintrelBaseStatic field;
    field.resize(60, 20);
    field.SetText(QStringLiteral("X"));
    bool inked = false;
    const QImage image = field.Render();
    // No font or colours were set, so any pixel that differs from the default grey ground must
    // come from the text. The search ends at the first one.
    for (int y = 0; y < image.height() && !inked; ++y)
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = image.pixelColor(x, y) != QColor(192, 192, 192);
    EXPECT_TRUE(inked);
}

// ---- grid columns

TEST_F(VintrelWidgets, ColumnFractionsReLayTheCellsOverTheClientWidth)
{
    CWelmarcCoordinateStatic grid;
    grid.SetWindowPos(0, 0, 400, 40, SWP_NOZORDER);
    grid.SetLayout(2, {0.2f, 0.2f, 0.6f});
    // Replaces the 0.2, 0.2, 0.6 split. Over 400 pixels the new fractions give widths of 160, 120
    // and 120, so the edges fall at 160, 280 and 400, each cell starting where the one before it
    // ends. The two rows share the 40 pixels equally.
    grid.ApplyColumnFractions({0.4f, 0.3f, 0.3f});
    const std::tuple<int, int> expected[] = {{0, 160}, {160, 280}, {280, 400}};
    ASSERT_EQ(grid.Rows().size(), 2u);
    for (std::size_t r = 0; r < 2; ++r) {
        ASSERT_EQ(grid.Rows()[r].size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            const RECT cell = grid.Rows()[r][i].rect;
            EXPECT_EQ(cell.left, std::get<0>(expected[i])) << r << "," << i;
            EXPECT_EQ(cell.right, std::get<1>(expected[i])) << r << "," << i;
            EXPECT_EQ(cell.top, static_cast<int>(r) * 20);
            EXPECT_EQ(cell.bottom, static_cast<int>(r) * 20 + 20);
        }
    }
}

// ---- lists

// The parent sees any mouse event the list lets through.
class MouseWatcher : public QWidget {
public:
    std::vector<std::string> events;

protected:
    // Qt passes a mouse or wheel event on to the parent widget when the child ignores it. An entry
    // here therefore means that the list did not accept the event.
    void wheelEvent(QWheelEvent*) override { events.push_back("wheel"); }
    void mousePressEvent(QMouseEvent*) override { events.push_back("press"); }
    void mouseMoveEvent(QMouseEvent*) override { events.push_back("move"); }
};

template <typename List>
void ExpectMouseSwallowed(const char* name)
{
    MouseWatcher parent;
    parent.resize(300, 200);
    // The parent owns the list and deletes it when the function ends.
    auto* list = new List(&parent);
    list->setGeometry(0, 0, 200, 100);
    list->InsertColumn(0, QStringLiteral("NO."), LVCFMT_LEFT, 80);
    list->InsertColumn(1, QStringLiteral("DATA"), LVCFMT_LEFT, 80);
    // Sixty rows are far more than 100 pixels can show, so a wheel event that got through would
    // have somewhere to scroll.
    for (int row = 0; row < 60; ++row) list->InsertItem(row, QString::number(row));
    parent.show();
    const int scroll = list->verticalScrollBar()->value();
    const int currentRow = list->GetCurrentRow();

    // Body and header are separate widgets that receive their own events, so each has to swallow
    // them itself.
    for (QWidget* target : {static_cast<QWidget*>(list->viewport()), list->Header().viewport()}) {
        const QPointF at(20, 5);
        // An angle delta of 120 is one wheel notch, so -360 asks for three notches down.
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(target, &wheel);
        SendMouse(*target, QEvent::MouseButtonPress, QPointF(20, 40));
        SendMouse(*target, QEvent::MouseButtonPress, QPointF(20, 40), Qt::RightButton);
        SendMouse(*target, QEvent::MouseMove, QPointF(30, 50));
    }
    EXPECT_EQ(list->verticalScrollBar()->value(), scroll) << name;
    EXPECT_EQ(list->GetCurrentRow(), currentRow) << name;
    EXPECT_TRUE(parent.events.empty()) << name << ": " << testing::PrintToString(parent.events);
}

TEST_F(VintrelWidgets, ListsAndTheirHeadersSwallowWheelPressesAndMoves)
{
    ExpectMouseSwallowed<CCNCListCtrl>("CCNCListCtrl");
    ExpectMouseSwallowed<CCustomListCtrl>("CCustomListCtrl");
    ExpectMouseSwallowed<CCustomListCtrlT>("CCustomListCtrlT");
}

}  // namespace
