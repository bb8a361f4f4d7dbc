// The MDI page's layout and words: splitting a typed line, filing each word into its
// cell, the format error, clearing and the program cycle start sends.
#include "mdi/mdi_layout.h"
#include "mdi/mdi_words.h"

#include <gtest/gtest.h>

namespace {

using namespace welmarc::mdi;

// A strip without an entry yields a null string, which compares equal to "", so the tests cannot
// tell a missing value from an empty one.
QString Value(const MdiWords& words, int stripId) {
    const auto value = words.values.find(stripId);
    return value == words.values.end() ? QString() : value->second;
}

// The lines share one set of words, as successive entries on the page do. The error flag returned
// is that of the last line.
MdiWords Entered(std::initializer_list<const char*> lines) {
    MdiWords words = InitialWords();
    for (const char* line : lines) EnterLine(words, QString::fromLatin1(line));
    return words;
}

TEST(MdiWords, TypedWordsGoToTheirCells) {
    struct Case {
        const char* line;
        int strip;
        const char* value;
        bool error;
    };
    // A motion value of "00" is the starting one, so it means that the word was not filed. That
    // can happen silently, as with G93, or with the error set, as with G5. G1 is padded to "01",
    // axis and feed values get three decimals, and T and B keep their digits as typed.
    const Case cases[] = {
        {"G1", strip::Motion, "01", false},
        {"G2", strip::Motion, "02", false},
        {"G02", strip::Motion, "00", false},  // two digits below 10 change nothing
        {"G28", strip::Motion, "28", false},
        {"G55", strip::Motion, "55", false},
        {"G92", strip::Motion, "92", false},
        {"G20", strip::Group20, "20", false},
        {"G91", strip::Group90, "91", false},
        {"G95", strip::FeedMode, "95", false},
        {"G93", strip::Motion, "00", false},
        {"G5", strip::Motion, "00", true},
        {"G9", strip::Motion, "00", true},
        {"G12", strip::Motion, "00", true},
        {"G40", strip::Motion, "00", true},
        {"G96", strip::Motion, "00", true},
        {"G", strip::Motion, "00", true},
        {"X", strip::X, "0.000", false},
        {"X-2.5", strip::X, "-2.500", false},
        {"Y7", strip::Y, "7.000", false},
        {"R3", strip::R, "3.000", false},
        {"F200", strip::F, "200.000", false},
        {"X10M03", strip::X, "10.000", false},
        {"T0101", strip::T, "0101", false},
        {"B90", strip::B, "90", false},
        {"A10", strip::X, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const MdiWords words = Entered({c.line});
        EXPECT_EQ(Value(words, c.strip), QString::fromLatin1(c.value));
        EXPECT_EQ(words.error, c.error);
    }
}

TEST(MdiWords, PlaneWordsSetThePlaneLabel) {
    MdiWords words = Entered({"G18"});
    EXPECT_EQ(Value(words, strip::Plane), "18");
    EXPECT_EQ(words.plane, "zx");
    EnterLine(words, QStringLiteral("G19"));
    EXPECT_EQ(words.plane, "yz");
    EnterLine(words, QStringLiteral("G17"));
    EXPECT_EQ(words.plane, "xy");
}

// Order within the line matters. In G01X10.5 the G word is still filed but X stays empty and the
// error is set, while X10.5G01 files both words.
TEST(MdiWords, APointAfterALeadingGIsAnErrorButNotAfterAnAxisWord) {
    MdiWords words = Entered({"G01X10.5"});
    EXPECT_EQ(Value(words, strip::Motion), "01");
    EXPECT_EQ(Value(words, strip::X), "");
    EXPECT_TRUE(words.error);

    words = Entered({"X10.5G01"});
    EXPECT_EQ(Value(words, strip::X), "10.500");
    EXPECT_EQ(Value(words, strip::Motion), "01");
    EXPECT_FALSE(words.error);
}

TEST(MdiWords, MAndSWordsAndMarkers) {
    MdiWords words = Entered({"M03S500"});
    EXPECT_EQ(Value(words, strip::M), "03");
    EXPECT_EQ(Value(words, strip::S), "500");
    EXPECT_TRUE(words.markers.empty());

    words = Entered({"X1Z2K3"});
    // X gives 822 and 829, Z gives 824 and 831, and K gives 827 alone. M and S in the line before
    // gave none.
    EXPECT_EQ(words.markers, (std::set<int>{822, 829, 824, 831, 827}));
    EXPECT_EQ(Value(words, strip::M), "");
}

// A bad word does not stop the line: G5 is refused, X10 after it is filed, and the good word must
// not wipe the error.
TEST(MdiWords, ABadWordInTheMiddleKeepsTheErrorShown) {
    const MdiWords words = Entered({"G5X10"});
    EXPECT_EQ(Value(words, strip::X), "10.000");
    EXPECT_TRUE(words.error);
    // The next good line clears it.
    EXPECT_FALSE(Entered({"G5X10", "Y1"}).error);
}

TEST(MdiWords, ALineOverNinetyNineCharactersIsRefusedWhole) {
    // "X1" and 98 zeros make 100 characters, one too many. Nothing of the line may be filed, not
    // even a shortened X.
    const QString longLine = QStringLiteral("X1") + QString(98, u'0');
    ASSERT_EQ(longLine.size(), 100);
    MdiWords words = InitialWords();
    EnterLine(words, longLine);
    EXPECT_TRUE(words.error);
    EXPECT_EQ(Value(words, strip::X), "");

    // With 97 zeros the line has 99 characters, the longest accepted. It is entered into the same
    // words, so it also clears the earlier error.
    const QString fits = QStringLiteral("X1") + QString(97, u'0');
    EnterLine(words, fits);
    EXPECT_FALSE(words.error);
    EXPECT_FALSE(Value(words, strip::X).isEmpty());
}

// The text has three lines, each ended by a newline even when empty: the G90 and plane words, then
// tool, motion, axes and feed, then M and S. Passing 0 instead of 1 leaves the first line blank.
TEST(MdiWords, TheProgramHasThreeLines) {
    MdiWords words = Entered({"G01X10F200"});
    EXPECT_EQ(BuildMdiText(words, 1), "G90G17\nG01X10.000F200.000\n\n");
    EXPECT_EQ(BuildMdiText(words, 0), "\nG01X10.000F200.000\n\n");

    EnterLine(words, QStringLiteral("M03S500"));
    EnterLine(words, QStringLiteral("T2G21"));
    EnterLine(words, QStringLiteral("B9"));
    // T2 goes to the front of the motion line although it was typed later. G21 and B9 were entered
    // too but do not appear in the program.
    EXPECT_EQ(BuildMdiText(words, 1), "G90G17\nT2G01X10.000F200.000\nM03S500\n");

    EnterLine(words, QStringLiteral("G18"));
    ClearWords(words);
    // After a clear the plane word is back to G17 and motion to G00, and the axis, feed, tool, M
    // and S words are gone.
    EXPECT_EQ(BuildMdiText(words, 1), "G90G17\nG00\n\n");
    EXPECT_EQ(words.plane, "zx");  // the label stays as it was
    EXPECT_EQ(Value(words, strip::Group20), "21");
}

}  // namespace

namespace {

TEST(MdiLayout, ColumnsFollowTheScreenWidth) {
    // A = 336, T = 112, N = 37 for the default 420-wide screen.
    const std::map<int, QRect> places = welmarc::mdi::MdiLayout(420, 21);
    // The ids 808 to 835 make 28 places, and the plane label 443 is the twenty-ninth.
    EXPECT_EQ(places.size(), 29u);
    EXPECT_EQ(places.at(808), QRect(0, 0, 336, 21));
    EXPECT_EQ(places.at(809), QRect(0, 21, 37, 21));
    EXPECT_EQ(places.at(835), QRect(0, 189, 37, 21));
    EXPECT_EQ(places.at(443), QRect(37, 42, 37, 21));
    EXPECT_EQ(places.at(816), QRect(112, 63, 112, 21));
    EXPECT_EQ(places.at(821), QRect(224, 105, 112, 21));
    EXPECT_EQ(places.at(822), QRect(74, 42, 37, 21));
    EXPECT_EQ(places.at(831), QRect(74, 84, 37, 21));
    EXPECT_EQ(places.at(828), QRect(261, 189, 37, 21));
}

}  // namespace
