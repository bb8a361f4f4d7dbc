// The serial key panel's files and byte stream, without a port: key-map
// entries and files, com.ini, and frames assembled from the bytes received.
#include "panelhost/key_frame.h"
#include "panelhost/key_map.h"
#include "panelhost/key_panel_settings.h"

#include <panelframe/panel_codes.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(keypanel_map, EntriesParseAsHexBytesAndBadOnesAreRefused) {
    struct Case {
        const wchar_t* text;
        std::optional<std::array<int, 4>> bytes;
        const wchar_t* name;
    };
    // Numbers are hexadecimal without a prefix, in either case. The name is all that follows the
    // second comma, so "a,b" keeps its comma, and a missing name is empty. A missing half, a sign
    // or a non-hex letter refuses the whole entry.
    const Case cases[] = {
        {L"1.2,3.4,Cycle", std::array{1, 2, 3, 4}, L"Cycle"},
        {L"57.01,00.00,Handwheel", std::array{0x57, 1, 0, 0}, L"Handwheel"},
        {L"aB.Ff,10.7f,a,b", std::array{0xAB, 0xFF, 0x10, 0x7F}, L"a,b"},
        // Only the low byte of a longer number counts.
        {L"123.1FF,3.4,x", std::array{0x23, 0xFF, 3, 4}, L"x"},
        {L"1.2,3.4", std::array{1, 2, 3, 4}, L""},
        {L"zz.1,3.4,x", std::nullopt, nullptr},
        {L"1.2,3,x", std::nullopt, nullptr},
        {L"1,3.4,x", std::nullopt, nullptr},
        {L".2,3.4,x", std::nullopt, nullptr},
        {L"1.-2,3.4,x", std::nullopt, nullptr},
        {L"", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        // The 7 is an arbitrary index that must come back unchanged in the entry.
        const std::optional<DEVINFO> entry = ParseKeyMapEntry(c.text, 7);
        // After this assertion both sides have a value or neither does, so the next line can skip
        // refused entries before anything is dereferenced.
        ASSERT_EQ(entry.has_value(), c.bytes.has_value()) << fs::path(c.text).string();
        if (!entry) continue;
        EXPECT_EQ((std::array<int, 4>{entry->keyA, entry->keyB, entry->lampC, entry->lampD}), *c.bytes)
            << fs::path(c.text).string();
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->index, 7);
    }
}

TEST(keypanel_map, FileNameTakesThePluginNameUpToItsFirstDot) {
    EXPECT_EQ(KeyMapFile("/p", "libOstrel.so", 1, 2), fs::path("/p/com/keyboard_libOstrel_1_2.ini"));
    // The cut is at the first dot, not the last: "libA.so.1" gives libA, not libA.so. A name
    // without a dot is taken whole.
    EXPECT_EQ(KeyMapFile("/p", "libA.so.1", 0, 1), fs::path("/p/com/keyboard_libA_0_1.ini"));
    EXPECT_EQ(KeyMapFile("/p", "plain", 0, 1), fs::path("/p/com/keyboard_plain_0_1.ini"));
}

class keypanel_map_file : public ::testing::Test {
protected:
    // Each call overwrites the same map.ini. The temporary stream closes at the end of its
    // statement, so the file is complete when its path is returned.
    fs::path Write(const std::string& text) const {
        const fs::path file = fs::path(folder.path().toStdString()) / "map.ini";
        std::ofstream(file) << text;
        return file;
    }
    QTemporaryDir folder;
};

TEST_F(keypanel_map_file, MissingFileOrCountGivesNoMap) {
    EXPECT_FALSE(ReadKeyMap(fs::path(folder.path().toStdString()) / "none.ini"));
    // A count of zero, none at all or a negative one gives no map, even though Name0 is valid.
    EXPECT_FALSE(ReadKeyMap(Write("[DEVICETABLE]\nCOUNT=0\nName0=1.2,3.4,x\n")));
    EXPECT_FALSE(ReadKeyMap(Write("[DEVICETABLE]\nName0=1.2,3.4,x\n")));
    EXPECT_FALSE(ReadKeyMap(Write("[DEVICETABLE]\nCOUNT=-3\nName0=1.2,3.4,x\n")));
}

TEST_F(keypanel_map_file, EntriesAreIndexedByKeyAndByLampAndBadOnesSkipped) {
    // A count of 4 covers Name0 to Name3. The bad Name1 and the absent Name2 do not end the
    // reading, and A and B share the key 1.2.
    const std::optional<KeyMap> map =
        ReadKeyMap(Write("[DEVICETABLE]\nCOUNT=4\nName0=1.2,3.4,A\nName1=zz.1,3.4,x\nName3=1.2,5.6,B\n"));
    ASSERT_TRUE(map);
    // A later entry with the same key replaces the earlier one; both lamps stay.
    ASSERT_EQ(map->keys.size(), 1u);
    EXPECT_EQ(map->keys.at(DeviceKeyCode(1, 2)).index, 3);
    ASSERT_EQ(map->lamps.size(), 2u);
    // Lamps are filed under the entry's number, here 0 and 3, so entries with the same key do not
    // collide there.
    EXPECT_EQ(map->lamps.at(0).lampD, 4);
    EXPECT_EQ(map->lamps.at(3).name, L"B");
}

TEST_F(keypanel_map_file, CountIsCutToTheByteRangeOfIndices) {
    std::string text = "[DEVICETABLE]\nCOUNT=100000\n";
    // Only the low byte of the second number counts, so n = 0 to 9, written "1.010" to "1.910",
    // all mean key 1.10. The keys therefore get just an upper bound below, while the lamps must
    // number exactly 256.
    for (int n = 0; n < 300; ++n)
        text += "Name" + std::to_string(n) + "=" + std::to_string(n / 256 + 1) + "." + std::to_string(n % 10) +
                std::to_string(n / 10 % 26 + 10) + ",1.1,k\n";
    const std::optional<KeyMap> map = ReadKeyMap(Write(text));
    ASSERT_TRUE(map);
    EXPECT_LE(map->keys.size(), 256u);
    EXPECT_EQ(map->lamps.size(), 256u);
    // 255 is the last index kept; entries 256 to 299 are in the file but are not read.
    EXPECT_EQ(map->lamps.count(255), 1u);
}

TEST(keypanel_map, ShippedMapsGiveEveryKeyCodeADeviceKeyOfItsOwnAndListTheHandwheel) {
    for (const char* name : {"keyboard_libOstrel_0_1.ini", "keyboard_libOstrel_0_2.ini", "keyboard_libOstrel_1_1.ini",
                             "keyboard_libOstrel_1_2.ini"}) {
        const std::optional<KeyMap> map = ReadKeyMap(fs::path(NCSIM_BIN_DIR) / "com" / name);
        ASSERT_TRUE(map) << name;
        // Entries with the same key would merge in keys but not in lamps, so equal sizes mean that
        // no key is used twice.
        EXPECT_EQ(map->keys.size(), map->lamps.size()) << name;
        EXPECT_EQ(map->keys.count(DeviceKeyCode(0x57, 0x01)), 1u) << name;
        // Lamps are looked up by entry number, so each key code up to OverTravelAlarm needs a
        // valid entry with that very number.
        for (int code = 0; code <= panel_key::OverTravelAlarm; ++code) EXPECT_EQ(map->lamps.count(code), 1u) << name << " " << code;
    }
}

TEST(keypanel_settings, PortIsThePathOrTheNumberedSerialDevice) {
    QTemporaryDir folder;
    const fs::path root = folder.path().toStdString();
    fs::create_directories(root / "com");
    // Rewrites com.ini for each case; the stream is closed before the settings are read back.
    const auto settingsOf = [&root](const std::string& text) {
        std::ofstream(root / "com" / "com.ini") << "[PARAM]\n" << text;
        return ReadKeyPanelSettings(root);
    };
    KeyPanelSettings s = settingsOf("ENABLECOM=1\nCOMPORT=3\nBAUD=9600\nDATABITS=7\n");
    EXPECT_TRUE(s.enabled);
    // Port numbers count from 1 and the device files from 0, so port 3 is ttyS2.
    EXPECT_EQ(s.device, "/dev/ttyS2");
    EXPECT_EQ(s.baud, 9600);
    EXPECT_EQ(s.dataBits, 7);
    s = settingsOf("ENABLECOM=1\nCOMPORT=3\nPORT=/tmp/my port\nBAUD=19200\n");
    // A PORT path wins over COMPORT and keeps its space. DATABITS is left out in this text, which
    // gives 8.
    EXPECT_EQ(s.device, "/tmp/my port");
    EXPECT_EQ(s.dataBits, 8);
    // Neither 2 nor a missing ENABLECOM switches the panel on, even with a port given.
    for (const char* off : {"ENABLECOM=0\nPORT=/x\n", "ENABLECOM=2\n", "PORT=/x\n"})
        EXPECT_FALSE(settingsOf(off).enabled) << off;
    fs::remove(root / "com" / "com.ini");
    EXPECT_FALSE(ReadKeyPanelSettings(root).enabled);
}

TEST(keypanel_frames, StreamIsCutIntoFramesAndAStaleRemainderIsDropped) {
    using Bytes = std::vector<unsigned char>;
    // Times are passed in, so nothing here waits. The start lies an hour after the clock's zero,
    // to be distinct from a default time point.
    const auto t0 = KeyFrameAssembler::Clock::time_point{} + 1h;
    const auto add = [](KeyFrameAssembler& a, const Bytes& bytes, KeyFrameAssembler::Clock::time_point at) {
        return a.Add(bytes.data(), bytes.size(), at);
    };
    {
        KeyFrameAssembler a;
        // Nine bytes make two frames, and the ninth byte is kept. It opens the next frame, which
        // the three bytes arriving 20 ms later complete.
        EXPECT_EQ(add(a, {1, 2, 3, 4, 5, 6, 7, 8, 9}, t0), (std::vector<KeyFrame>{{1, 2, 3, 4}, {5, 6, 7, 8}}));
        EXPECT_EQ(add(a, {10, 11, 12}, t0 + 20ms), (std::vector<KeyFrame>{{9, 10, 11, 12}}));
    }
    {
        KeyFrameAssembler a;
        EXPECT_TRUE(add(a, {1, 2, 3}, t0).empty());
        EXPECT_EQ(add(a, {4}, t0 + 20ms), (std::vector<KeyFrame>{{1, 2, 3, 4}}));
    }
    {
        KeyFrameAssembler a;
        EXPECT_TRUE(add(a, {9, 9, 9}, t0).empty());
        // After 300 ms the three old bytes are dropped; if kept, they would give the frame 9, 9,
        // 9, 1 and shift every later one.
        EXPECT_EQ(add(a, {1, 2, 3, 4}, t0 + 300ms), (std::vector<KeyFrame>{{1, 2, 3, 4}}));
    }
    {
        // The age counts from the frame's first byte, not its latest.
        KeyFrameAssembler a;
        add(a, {9}, t0);
        add(a, {9}, t0 + 90ms);
        // The first byte is now 101 ms old and the second only 11 ms, yet both go, because they
        // belong to the same frame.
        a.DropStale(t0 + 101ms);
        EXPECT_EQ(a.Pending(), 0u);
    }
    {
        // Time the reader spent away does not count.
        KeyFrameAssembler a;
        add(a, {1, 2}, t0);
        // Listening resumes at 500 ms, so the bytes at 550 ms come 50 ms later by this count and
        // still complete the frame begun at t0.
        a.ListeningFrom(t0 + 500ms);
        EXPECT_EQ(add(a, {3, 4}, t0 + 550ms), (std::vector<KeyFrame>{{1, 2, 3, 4}}));
    }
}

}  // namespace
