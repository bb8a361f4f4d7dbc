// The tool-in-pocket file: its bytes, and mounting from it.
#include "magazine_fixture.h"

#include <testing/temp_dir.h>

namespace {

using magazine_fixture::MagazineTest;
using testing_support::TempDir;

// Builds five-byte records by hand and checks that the magazine writes, and mounts from, exactly
// this layout: the tool number in four bytes, lowest first, then the station in one. Stations
// count from 1 and holders from 0, so station 3 is holder 2, and in a magazine made with 24 the
// spindle is station 25, holder 24. The tests fill the fixture's library, call Make, pass a file
// through ReadTools or WriteTools, and then look at the holders, at what the library was told and
// at the posted boxes.
std::string Record(std::int32_t tool, unsigned char station) {
    std::string r(5, '\0');
    // Unsigned, so that a negative number splits into plain bytes: -1 becomes four bytes of 0xFF.
    const auto n = static_cast<std::uint32_t>(tool);
    for (int i = 0; i < 4; ++i) r[i] = static_cast<char>((n >> (8 * i)) & 0xFF);
    r[4] = static_cast<char>(station);
    return r;
}

class TlsTest : public MagazineTest {
protected:
    TempDir dir{"tls"};
};

TEST_F(TlsTest, tls_WritesOneFiveByteRecordPerHolder) {
    CMachineTurret& t = Make(24);
    ASSERT_TRUE(t.PutTool(3, library.Add(5)));
    ASSERT_TRUE(t.PutTool(25, library.Add(7)));
    const auto file = dir.path() / "tools.tls";
    ASSERT_TRUE(t.WriteTools(file));
    const std::string bytes = TempDir::read(file);
    // 24 pockets and the spindle, five bytes each.
    ASSERT_EQ(bytes.size(), 125u);
    // Station 3 is the third record, at byte 2 * 5 = 10. The explicit length keeps the zero bytes,
    // at which a plain literal would end.
    EXPECT_EQ(bytes.substr(10, 5), std::string("\x05\x00\x00\x00\x03", 5));
    EXPECT_EQ(bytes.substr(120, 5), std::string("\x07\x00\x00\x00\x19", 5));
    // Only the tool number of an empty record has to be zero; its station byte is left open.
    for (int r = 0; r < 25; ++r)
        if (r != 2 && r != 24) {
            EXPECT_EQ(bytes.substr(r * 5, 4), std::string(4, '\0')) << r;
        }
}

TEST_F(TlsTest, tls_ReadingMountsByStationAndMarksTheLibraryTools) {
    // 2 empty records, tool 5, 21 empty records and tool 7 make 25, so each tool's record also
    // stands at its station's place.
    const auto file = dir.write("tools.tls", std::string(5 * 2, '\0') + Record(5, 3) + std::string(5 * 21, '\0') +
                                                 Record(7, 25));
    library.Add(5);
    library.Add(7);
    CMachineTurret& t = Make(24);
    ASSERT_TRUE(t.ReadTools(file));
    EXPECT_EQ(t.GetToolNumberAt(2), 5);
    EXPECT_EQ(t.GetSpindleToolNumber(), 7);
    EXPECT_EQ(library.stations[5], 3);
    EXPECT_EQ(library.stations[7], 25);
    for (std::int32_t n : {5, 7}) {
        EXPECT_EQ(library.tools[n].GetToolInfo()->T_Horizontal, 1) << n;
        EXPECT_DOUBLE_EQ(library.tools[n].GetToolInfo()->T_PlaceRatio, 1.35) << n;
    }
    EXPECT_EQ(t.GetHolder(2)->GetToolInfo()->T_Horizontal, 1);
    EXPECT_DOUBLE_EQ(t.GetHolder(2)->GetToolInfo()->T_PlaceRatio, 1.35);
    EXPECT_DOUBLE_EQ(t.GetHolder(24)->GetPlaceRatio(), 1.35);
    EXPECT_NE(t.GetSpindleToolMatrix(), nullptr);

    // Reading the same file again changes nothing and shows nothing.
    const auto shank = t.GetHolder(2)->GetTool().GetShank();
    // Tool 5 is now in the very holder the file names, which must not count as a duplicate and
    // bring up a box.
    ASSERT_TRUE(t.ReadTools(file));
    EXPECT_EQ(t.GetHolder(2)->GetTool().GetShank(), shank);
    EXPECT_EQ(t.GetSpindleToolNumber(), 7);
    EXPECT_TRUE(notifier->posted().empty());
    EXPECT_TRUE(library.cleared.empty());
}

TEST_F(TlsTest, tls_WrittenFileReadsBackIntoAFreshMagazine) {
    const auto file = dir.path() / "default.tls";
    library.Add(5);
    // 261 is 256 + 5: a number cut to its low byte would come back as tool 5.
    library.Add(261);
    {
        // The inner scope ends this reference together with the magazine that reset destroys.
        CMachineTurret& t = Make(24, file);
        ASSERT_TRUE(t.PutTool(9, library.tools[5]));
        ASSERT_TRUE(t.PutTool(25, library.tools[261]));
        turret.reset();  // saves on the way out
    }
    CMachineTurret& t = Make(24, file);
    EXPECT_TRUE(readDefault);
    EXPECT_EQ(t.GetToolNumberAt(8), 5);
    EXPECT_EQ(t.GetToolNumberAt(24), 261);
}

TEST_F(TlsTest, tls_UnusableRecordsAreSkippedAndARefusalEndsTheReading) {
    library.Add(4);
    library.Add(5);
    library.Add(6);
    CMachineTurret& t = Make(24);
    ASSERT_TRUE(t.PutTool(1, library.tools[5]));
    // The first three records aim at station 2 and must leave it free for tool 4. Tool 5 is
    // already at station 1, so its record is refused, and the good record for tool 6 behind it
    // shows that nothing more is read.
    const auto file = dir.write("tools.tls", Record(0, 2) + Record(-1, 2) + Record(99, 2) + Record(4, 2) +
                                                 Record(5, 7) + Record(6, 8));
    // A refused tool ends the reading but does not make it fail.
    ASSERT_TRUE(t.ReadTools(file));
    EXPECT_EQ(t.GetToolNumberAt(1), 4);  // after 0, -1 and an unknown tool
    EXPECT_EQ(Boxes(L"DLL_SAMETLNO"), 1u);
    EXPECT_EQ(notifier->posted().size(), 1u);
    EXPECT_EQ(t.GetToolNumberAt(6), 0);  // the duplicate was refused
    EXPECT_EQ(t.GetToolNumberAt(7), 0);  // and the reading stopped
    EXPECT_EQ(t.GetToolNumberAt(0), 5);
    EXPECT_EQ(library.stations.count(5), 0u);  // the library still has 5 where it was
    EXPECT_EQ(library.stations.count(6), 0u);
}

TEST_F(TlsTest, tls_AHolderFilledFromTheFileReleasesItsFormerTool) {
    library.Add(4);
    library.Add(5);
    CMachineTurret& t = Make(24);
    ASSERT_TRUE(t.PutTool(2, library.tools[4]));
    ASSERT_TRUE(t.ReadTools(dir.write("tools.tls", Record(5, 2))));
    EXPECT_EQ(t.GetToolNumberAt(1), 5);
    EXPECT_EQ(library.cleared, std::vector<std::int32_t>{4});
    EXPECT_EQ(library.stations[5], 2);
}

TEST_F(TlsTest, tls_EmptyShortAndMissingFiles) {
    library.Add(5);
    library.Add(6);
    CMachineTurret& t = Make(24);
    EXPECT_TRUE(t.ReadTools(dir.write("empty.tls", "")));
    // No records is a valid content, while no file is a failure; neither touches a holder.
    EXPECT_FALSE(t.ReadTools(dir.path() / "missing.tls"));
    for (int i = 0; i < 25; ++i) EXPECT_EQ(t.GetToolNumberAt(i), 0);
    // A cut record at the end is not read; whole records before it are.
    EXPECT_TRUE(t.ReadTools(dir.write("short.tls", Record(5, 1) + Record(6, 2).substr(0, 3))));
    EXPECT_EQ(t.GetToolNumberAt(0), 5);
    EXPECT_EQ(t.GetToolNumberAt(1), 0);
    // A station no holder has ends the reading without a box.
    EXPECT_TRUE(t.ReadTools(dir.write("bad.tls", Record(6, 30) + Record(6, 3))));
    // Tool 6 could have gone to station 3, so the empty holder shows that the reading ended at
    // station 30.
    EXPECT_EQ(t.GetToolNumberAt(2), 0);
    EXPECT_TRUE(notifier->posted().empty());
}

TEST_F(TlsTest, tls_AFailedWriteIsReportedAndLeavesWhatWasThere) {
    CMachineTurret& t = Make(24);
    // A folder stands where the file should go.
    const auto kept = dir.write("tools.tls/kept.txt", "kept");
    EXPECT_FALSE(t.WriteTools(dir.path() / "tools.tls"));
    EXPECT_EQ(TempDir::read(kept), "kept");
}

// A file longer than a record per holder is refused unread: a sparse
// 64 GB file must not be allocated, and mounts nothing.
TEST_F(TlsTest, tls_AFileLongerThanTheMagazineIsRefusedUnread) {
    library.Add(5);
    CMachineTurret& t = Make(24);
    // 126 bytes, one more than 25 holders take. The first record is good, so an empty holder 2
    // shows that the length is checked before anything is mounted.
    const auto longer = dir.write("longer.tls", Record(5, 3) + std::string(5 * 24, '\0') + std::string(1, '\0'));
    EXPECT_FALSE(t.ReadTools(longer));
    EXPECT_EQ(t.GetToolNumberAt(2), 0);

    const auto huge = dir.write("huge.tls", Record(5, 3));
    // The shift needs the wide type: 64 << 30 is 2 to the 36th and does not fit an int.
    std::filesystem::resize_file(huge, std::uintmax_t{64} << 30);
    EXPECT_FALSE(t.ReadTools(huge));
    EXPECT_EQ(t.GetToolNumberAt(2), 0);

    // 125 bytes, exactly one record per holder, is still accepted.
    const auto exact = dir.write("exact.tls", Record(5, 3) + std::string(5 * 24, '\0'));
    EXPECT_TRUE(t.ReadTools(exact));
    EXPECT_EQ(t.GetToolNumberAt(2), 5);
}

}  // namespace
