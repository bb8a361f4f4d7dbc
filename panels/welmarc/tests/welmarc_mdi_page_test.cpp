// The Welmarc MDI page's window over the fake controller: its template
// re-laid out, its controls placed from the screen width, the two-cell
// strips of letter and value, the markers and the plane label.
#include "mdi/mdi_layout.h"
#include "system/welmarc_system.h"
#include "image_colour.h"
#include "welmarc_host_fixture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

namespace {

using welmarc::mdi::kPlaneLabel;
using welmarc::mdi::kTitleControl;

using WelmarcMdiPage = WelmarcHostTest;

TEST_F(WelmarcMdiPage, TemplateIsRelaidThenEveryControlPlacedFromTheScreen)
{
    // The reference stays valid for the whole test, since the dialog is destroyed in TearDown and
    // not before.
    CWinWelmarcMdi& page = Create().MdiPage();
    // The template's 8-point font at 96 DPI, down to its last control.
    EXPECT_EQ(page.font().pixelSize(), 11);
    // Eight points at 96 DPI are 8 * 96 / 72 = 10.67 pixels, which rounds to 11.
    EXPECT_EQ(page.Control(kPlaneLabel)->font().pixelSize(), 11);
    // A = 336, T = 112, N = 37, H = 21.
    struct Place {
        int id;
        QRect place;
    };
    // The columns start at 0, 112 and 224, and the narrow cells are a third of a column, 112 / 3 =
    // 37 with the fraction dropped. Rows are multiples of 21, so control 825 sits at 224 + 37 =
    // 261 in row 6, at 126.
    const Place places[] = {
        {kTitleControl, {0, 0, 336, 21}}, {809, {0, 21, 37, 21}},    {813, {0, 105, 37, 21}},
        {832, {0, 126, 37, 21}},          {835, {0, 189, 37, 21}},   {kPlaneLabel, {37, 42, 37, 21}},
        {814, {112, 21, 112, 21}},        {816, {112, 63, 112, 21}}, {817, {224, 21, 112, 21}},
        {821, {224, 105, 112, 21}},       {822, {74, 42, 37, 21}},   {831, {74, 84, 37, 21}},
        {825, {261, 126, 37, 21}},        {828, {261, 189, 37, 21}},
    };
    for (const Place& p : places) EXPECT_EQ(page.Control(p.id)->geometry(), p.place) << p.id;
    // The numbered controls run from 808 to 835, and these two ids lie just outside.
    EXPECT_EQ(page.Control(808 - 1), nullptr);
    EXPECT_EQ(page.Control(836), nullptr);
}

TEST_F(WelmarcMdiPage, EachWordIsAStripOfLetterAndValue)
{
    WelmarcSystem& window = Create();
    CWinWelmarcMdi& page = window.MdiPage();
    EXPECT_EQ(page.ControlText(kTitleControl), "MDI运行");
    struct Start {
        int id;
        const char* text;
    };
    // Modal words start with a default value, while axis and other words start as a bare letter.
    const Start starts[] = {{809, "G00"}, {810, "G17"}, {811, "G21"}, {812, "G90"}, {813, "G94"}, {814, "X"},
                            {815, "Y"},   {816, "Z"},   {817, "I"},   {818, "J"},   {819, "K"},   {820, "R"},
                            {821, "F"},   {832, "M"},   {833, "S"},   {834, "T"},   {835, "B"}};
    for (const Start& start : starts) {
        SCOPED_TRACE(start.id);
        CWINWelmarcMDIStatic* strip = page.Strip(start.id);
        ASSERT_NE(strip, nullptr);
        ASSERT_EQ(strip->CellCount(), 2);
        // The letter cell takes 45 percent of the strip with the fraction dropped: 50 of 112
        // pixels for X, 16 of 37 for a narrow strip.
        EXPECT_EQ(strip->Cell(0).rect.right, static_cast<int>(0.45 * strip->width()));
        EXPECT_EQ(page.ControlText(start.id), start.text);
        EXPECT_EQ(strip->Cell(0).text, QString(QChar(start.text[0])));
    }

    // The letter yellow in the first cell, the value green in the second.
    page.OnEnterKey(QStringLiteral("X10"));
    CWINWelmarcMDIStatic& x = *page.Strip(814);
    EXPECT_EQ(page.ControlText(814), "X10.000");
    const QImage image = x.Render();
    const int split = x.Cell(0).rect.right;
    EXPECT_TRUE(HasColour(image, QRect(0, 0, split, x.height()), QColor(255, 255, 0)));
    // The value colour must not appear left of the split, which would mean that the value is
    // painted across the letter.
    EXPECT_FALSE(HasColour(image, QRect(0, 0, split, x.height()), QColor(85, 255, 85)));
    EXPECT_TRUE(HasColour(image, QRect(split, 0, x.width() - split, x.height()), QColor(85, 255, 85)));

    // A clear empties the value of X but keeps its letter, and puts the motion word back to its
    // default.
    page.ClearWords();
    EXPECT_EQ(page.ControlText(814), "X");
    EXPECT_EQ(page.ControlText(809), "G00");
}

// Markers start hidden and appear for the words entered. X shows two, 822 and 829, and R shows
// 828, so seven of the ten stay hidden.
TEST_F(WelmarcMdiPage, MarkersShowBesideTheWordsTypedAndStayThroughAClear)
{
    CWinWelmarcMdi& page = Create().MdiPage();
    for (int id = 822; id <= 831; ++id) {
        EXPECT_TRUE(page.Control(id)->isHidden()) << id;
        EXPECT_EQ(page.ControlText(id), "*");
        const auto* marker = static_cast<CBaseStatic*>(page.Control(id));
        EXPECT_EQ(marker->TextColor(), RGB(0, 200, 0));
        EXPECT_EQ(marker->BackgroundColor(), RGB(0, 0, 0));
    }
    page.OnEnterKey(QStringLiteral("X10R2"));
    for (int id = 822; id <= 831; ++id)
        EXPECT_EQ(page.Control(id)->isHidden(), id != 822 && id != 829 && id != 828) << id;
    // Being unhidden is not enough: the star must also be painted in the marker colour inside its
    // 37 by 21 cell.
    EXPECT_TRUE(HasColour(static_cast<CBaseStatic*>(page.Control(822))->Render(), QRect(0, 0, 37, 21),
                          QColor(0, 200, 0)));
    page.ClearWords();
    // The values are gone by now, but the markers deliberately do not follow them.
    EXPECT_FALSE(page.Control(822)->isHidden());
    EXPECT_FALSE(page.Control(828)->isHidden());
}

TEST_F(WelmarcMdiPage, PlaneLabelFollowsThePlaneGroup)
{
    CWinWelmarcMdi& page = Create().MdiPage();
    const auto* plane = static_cast<CBaseStatic*>(page.Control(kPlaneLabel));
    EXPECT_EQ(page.ControlText(kPlaneLabel), "xy");
    EXPECT_EQ(plane->TextColor(), RGB(255, 0, 0));
    // One entry changes two controls, the G word in strip 810 and the separate label beside it.
    page.OnEnterKey(QStringLiteral("G19"));
    EXPECT_EQ(page.ControlText(kPlaneLabel), "yz");
    EXPECT_EQ(page.ControlText(810), "G19");
    // A clear puts the group back and leaves the label.
    page.ClearWords();
    EXPECT_EQ(page.ControlText(810), "G17");
    EXPECT_EQ(page.ControlText(kPlaneLabel), "yz");
}

}  // namespace
