// The serial key panel over a socat pty pair: device frames in, lamp frames
// out, the test plug-in A recording the keys it gets and the fake controller
// the handwheel jogs.
#include "shell_fixtures.h"

#include "plugin_call_log.h"
#include "socat_pair.h"
#include "two_screens.h"

#include "panelhost/cnc_panel.h"
#include "panelhost/cnc_panel_4vmc.h"
#include "panelhost/ex_scroll_view.h"
#include "panelhost/key_panel.h"
#include "panelhost/plugin_library.h"

#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

// Polls every 10 ms for up to 20 s. The condition is tested before the deadline, so it runs at
// least once, and a wait that succeeds ends within about 10 ms of the change. The long limit costs
// time only in a run that fails.
bool WaitUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Linux lists one directory per thread of the process here. Threads of Qt and the test program
// count too, so tests compare two readings and never rely on the number itself.
int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : fs::directory_iterator("/proc/self/task")) ++count;
    return count;
}

// Keys go to the bound test plug-in, jogs to the fake controller.
class PluginOwner : public KeyPanelOwner {
public:
    void PanelKeyToPlugin(unsigned char raw, unsigned char keyCode, unsigned char extra,
                          unsigned char state) override {
        // The plug-in entry takes pointers. They point at this call's own parameters, so they are
        // valid only until it returns.
        library.Sys().vmc2pc(&raw, &keyCode, &extra, &state);
    }
    void JogByHandwheel(float angle) override { controller.OnJogAxisByHnd(angle); }

    PluginLibrary library;
    shell_test::FakeController controller;
};

// Entry 9 is the marker: a frame that always passes, written after frames
// that must not, so that seeing it proves they were handled (in order) and dropped.
constexpr const char* kMarkerEntry = "9.9,0.0,Marker";
// The first two bytes match the entry's "9.9" and the last two travel on as the extra and state
// bytes. In the logged line the first 9 is the raw byte and the second the entry index.
const Bytes kMarkerFrame = {9, 9, 0, 1};
const std::string kMarkerLine = "1 sysVMC2PC(9, 9, 0, 1)";

// A test writes a key map, starts the panel, writes frames into the far end of the pty pair and
// reads the results from two places: keys from the plug-in's call log, jogs from the fake
// controller. The panel handles frames on a thread of its own, so a test must not look at either
// before the marker has come through.
class keypanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from here with pair still null. TearDown runs all the same, and
        // resetting an empty pointer does nothing.
        if (!shell_test::SocatPair::Available()) GTEST_SKIP() << "socat is not installed";
        // The host's tests want a second screen; the application is made once.
        shell_test::useTwoOffscreenScreens();
        shell_test::ensureWidgetsApplication();
        // The pair comes before com.ini because the port name written there is the pair's device
        // path.
        pair = std::make_unique<shell_test::SocatPair>(root);
        ASSERT_TRUE(pair->Ready());
        ASSERT_TRUE(owner.library.Bind(PANELHOST_PLUGIN_1)) << owner.library.Error();
        fs::create_directories(root / "com");
        WriteComIni("ENABLECOM=1\nBAUD=9600\nPORT=" + pair->Device().string() + "\n");
    }
    void TearDown() override {
        // The panel goes first, so that its thread has ended and its port is closed while the pty
        // still exists.
        panel.reset();
        pair.reset();
    }

    void WriteComIni(const std::string& param) const {
        std::ofstream(root / "com" / "com.ini") << "[PARAM]\n" << param;
    }
    // com/keyboard_libA_<variant>_1.ini with the given entries (COUNT = their number).
    void WriteKeyMap(int variant, const std::vector<std::string>& entries, int count = -1) const {
        std::ofstream out(root / "com" / ("keyboard_libA_" + std::to_string(variant) + "_1.ini"));
        // An empty entry writes no line but keeps its index, and COUNT spans the gaps:
        // Entries({{5, ...}}) gives COUNT=10 with only Name5 and Name9. Passing count overrides
        // the number, which lets a test write entries under COUNT=0.
        out << "[DEVICETABLE]\nCOUNT=" << (count < 0 ? entries.size() : count) << "\n";
        for (std::size_t n = 0; n < entries.size(); ++n)
            if (!entries[n].empty()) out << "Name" << n << "=" << entries[n] << "\n";
    }
    // Entries at their index, the marker at 9.
    static std::vector<std::string> Entries(std::vector<std::pair<int, std::string>> at) {
        std::vector<std::string> entries(10);
        entries[9] = kMarkerEntry;
        for (auto& [n, text] : at) {
            // Ten slots are enough up to index 9; index 12, say, grows the list to 13. A text
            // given for index 9 would replace the marker, and KeysUpToMarker would then wait in
            // vain.
            if (static_cast<std::size_t>(n) >= entries.size()) entries.resize(n + 1);
            entries[n] = text;
        }
        return entries;
    }
    void StartPanel(int variant = 0) {
        // The new panel is built before the assignment destroys an old one. A test that starts a
        // second panel on the same port therefore resets the first itself.
        panel = std::make_unique<CKeyPanel>(owner, root);
        panel->LoadKeyMap("libA.so", variant, 1);
        panel->SetSceneLoaded(true);
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> lines = log.Lines();
        std::erase_if(lines, [](const std::string& l) { return l.find("sysVMC2PC") == std::string::npos; });
        return lines;
    }
    std::vector<std::string> Jogs() const {
        std::vector<std::string> calls = owner.controller.Calls();
        // rfind from position 0 is a prefix test, so the fake controller's other calls are left
        // out.
        std::erase_if(calls, [](const std::string& c) { return c.rfind("OnJogAxisByHnd", 0) != 0; });
        return calls;
    }
    // Sends the marker and waits until the plug-in has it; the keys before it.
    std::vector<std::string> KeysUpToMarker() const {
        pair->Write(kMarkerFrame);
        // This is an EXPECT because the function returns a value, which a fatal assertion does not
        // allow. After a timeout the search below yields end(), nothing is erased and the caller
        // compares all the keys logged so far.
        EXPECT_TRUE(WaitUntil([this] {
            const auto keys = Keys();
            return std::find(keys.begin(), keys.end(), kMarkerLine) != keys.end();
        }));
        std::vector<std::string> keys = Keys();
        keys.erase(std::find(keys.begin(), keys.end(), kMarkerLine), keys.end());
        return keys;
    }
    static void Lamp(unsigned char code, unsigned char first, unsigned char second) {
        unsigned char spare = 0;
        // The lamp callback names no panel and takes its bytes by pointer, in the order code,
        // spare, first, second. The spare byte is 0 in every test.
        OnPanelLamp(&code, &spare, &first, &second);
    }

    // Members are built in this order and destroyed in reverse. The folder must precede root and
    // the log inside it, and the owner must outlive the panel, which is handed a reference to it.
    QTemporaryDir folder;
    fs::path root = fs::path(folder.path().toStdString());
    shell_test::PluginCallLog log{root / "calls.log"};
    PluginOwner owner;
    std::unique_ptr<shell_test::SocatPair> pair;
    std::unique_ptr<CKeyPanel> panel;
};

TEST_F(keypanel, HandwheelFramesJogOneDegreeEitherWayOnlyWhenTheMapListsTheWheel) {
    WriteKeyMap(0, Entries({{3, "57.01,0.0,Wheel"}}));
    WriteKeyMap(1, Entries({}));
    StartPanel();
    ASSERT_TRUE(panel->Listening());
    // Read as a signed 16-bit value, the last two bytes are -1, 1, 0 and 511. Only -1 and 1 jog,
    // by pi/180 = 0.017453 rad each, and none of the four reaches the plug-in as a key although
    // the wheel has entry 3.
    pair->Write({0x57, 0x01, 0xFF, 0xFF, 0x57, 0x01, 0x00, 0x01, 0x57, 0x01, 0x00, 0x00, 0x57, 0x01, 0x01, 0xFF});
    EXPECT_TRUE(KeysUpToMarker().empty());
    EXPECT_EQ(Jogs(), (std::vector<std::string>{"OnJogAxisByHnd(-0.017453)", "OnJogAxisByHnd(0.017453)"}));

    panel->LoadKeyMap("libA.so", 1, 1);
    pair->Write({0x57, 0x01, 0x00, 0x01});
    EXPECT_TRUE(KeysUpToMarker().empty());
    EXPECT_EQ(Jogs().size(), 2u);
}

TEST_F(keypanel, KeyReachesThePluginAsItsEntryIndexAndItsLampGoesOutAsTheLampBytes) {
    WriteKeyMap(0, Entries({{5, "1.2,3.4,Cycle"}}));
    StartPanel();
    // 01 02 matches "1.2" and becomes entry 5, with 7 and 8 passed on unchanged. 01 03 is in no
    // entry and is dropped.
    pair->Write({0x01, 0x02, 0x07, 0x08, 0x01, 0x03, 0x00, 0x01});
    EXPECT_EQ(KeysUpToMarker(), std::vector<std::string>{"1 sysVMC2PC(1, 5, 7, 8)"});

    // Lamp 6 is not in the map: only lamp 5's frame arrives.
    Lamp(6, 1, 1);
    Lamp(5, 1, 0);
    // The second field of the entry, "3.4", is the lamp's address. Asking for eight bytes leaves
    // room for a frame of lamp 6 to show up if one were sent.
    EXPECT_EQ(pair->Read(8, 1000), (Bytes{0x03, 0x04, 0x01, 0x00}));
}

TEST_F(keypanel, FramesAreCutFromTheStreamAndAStaleRemainderIsDropped) {
    WriteKeyMap(0, Entries({{1, "1.1,0.0,A"}, {2, "2.2,0.0,B"}}));
    StartPanel();
    pair->Write({0x02, 0x02, 0x00, 0x01, 0x01, 0x01, 0x00, 0x01});
    EXPECT_EQ(KeysUpToMarker(), (std::vector<std::string>{"1 sysVMC2PC(2, 2, 0, 1)", "1 sysVMC2PC(1, 1, 0, 1)"}));
    // Without clearing, the next KeysUpToMarker would stop at the marker already logged.
    log.Clear();

    pair->Write({0x01, 0x01, 0x00});
    // A short gap inside a frame is bridged: three bytes and the late 03 make one frame with state
    // 3.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pair->Write({0x03});
    EXPECT_EQ(KeysUpToMarker(), std::vector<std::string>{"1 sysVMC2PC(1, 1, 0, 3)"});
    log.Clear();

    pair->Write({0x01, 0x01, 0x00});
    // After this long gap the three bytes are discarded. Were they kept, the stream would be cut
    // as 01 01 00 02, giving key 1 with state 2, and every later frame would be shifted.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pair->Write({0x02, 0x02, 0x00, 0x05});
    EXPECT_EQ(KeysUpToMarker(), std::vector<std::string>{"1 sysVMC2PC(2, 2, 0, 5)"});
}

TEST_F(keypanel, NothingPassesBeforeTheSceneIsLoadedOrWithoutAKeyMap) {
    WriteKeyMap(0, Entries({{5, "1.2,3.4,Cycle"}, {3, "57.01,0.0,Wheel"}}));
    // Built by hand because StartPanel would load a map at once.
    panel = std::make_unique<CKeyPanel>(owner, root);
    // No map yet: no key, no lamp.
    panel->SetSceneLoaded(true);
    pair->Write({0x01, 0x02, 0x00, 0x01, 0x09, 0x09, 0x00, 0x01});
    Lamp(5, 0, 1);
    EXPECT_TRUE(pair->Read(4, 300).empty());

    // The scene is taken away before the map is loaded, so from here on only the missing scene
    // holds frames back.
    panel->SetSceneLoaded(false);
    panel->LoadKeyMap("libA.so", 0, 1);
    pair->Write({0x01, 0x02, 0x00, 0x01, 0x57, 0x01, 0x00, 0x01});
    // Time for those to arrive, so that most runs see them dropped.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    panel->SetSceneLoaded(true);
    // State 2 tells this frame from the one sent before the scene, which carried state 1.
    pair->Write({0x01, 0x02, 0x00, 0x02});
    const std::vector<std::string> keys = KeysUpToMarker();
    // Frames still on their way when the scene came may pass; those before cannot.
    EXPECT_EQ(keys.back(), "1 sysVMC2PC(1, 5, 0, 2)");
    EXPECT_LE(keys.size(), 2u);
    EXPECT_TRUE(keys.size() == 1 || keys.front() == "1 sysVMC2PC(1, 5, 0, 1)");
    EXPECT_LE(Jogs().size(), 1u);
}

TEST_F(keypanel, AMissingOrEmptyKeyMapKeepsTheOneInForce) {
    WriteKeyMap(0, Entries({{5, "1.2,3.4,Cycle"}}));
    // This file exists and has an entry, but COUNT=0 makes it an empty map. If it were taken, 01
    // 02 would arrive as key 6 instead of 5.
    WriteKeyMap(1, Entries({{6, "1.2,3.4,Other"}}), 0);
    StartPanel();
    panel->LoadKeyMap("libA.so", 1, 1);
    panel->LoadKeyMap("libA.so", 7, 1);
    panel->LoadKeyMap("libNone.so", 0, 1);
    pair->Write({0x01, 0x02, 0x00, 0x01});
    EXPECT_EQ(KeysUpToMarker(), std::vector<std::string>{"1 sysVMC2PC(1, 5, 0, 1)"});
}

TEST_F(keypanel, SwitchedOffOrWithoutItsDeviceNoPortIsOpenAndNoThreadRuns) {
    WriteKeyMap(0, Entries({{5, "1.2,3.4,Cycle"}}));
    // Counted while no panel exists, so any difference later is the panel's own thread.
    const int threads = ThreadCount();
    struct Case {
        std::string param;
        bool enabled;
    };
    // Enabled follows the setting alone: the second case stays enabled although its port cannot be
    // opened. Listening needs both.
    const Case cases[] = {
        {"ENABLECOM=0\nBAUD=9600\nPORT=" + pair->Device().string() + "\n", false},
        {"ENABLECOM=1\nBAUD=9600\nPORT=" + (root / "missing").string() + "\n", true},
    };
    for (const Case& c : cases) {
        WriteComIni(c.param);
        StartPanel();
        EXPECT_EQ(panel->Enabled(), c.enabled) << c.param;
        EXPECT_FALSE(panel->Listening()) << c.param;
        EXPECT_EQ(ThreadCount(), threads) << c.param;
        // Lamps have nowhere to go and are dropped.
        Lamp(5, 0, 1);
        panel.reset();
    }
    // The device was not opened: nothing of the lamp reached it.
    EXPECT_TRUE(pair->Read(4, 100).empty());
}

TEST_F(keypanel, FramesWhileTheMapIsReloadedFollowTheMapOfTheirMoment) {
    // Both maps know 01 02, as different keys; only the second knows 02 02.
    WriteKeyMap(0, Entries({{5, "1.2,3.4,A"}}));
    WriteKeyMap(1, Entries({{6, "1.2,3.4,B"}, {7, "2.2,3.4,C"}}));
    StartPanel();
    constexpr int kFrames = 10000;
    std::atomic<bool> sent{false};
    // The first 1000 loads alternate the two maps; after that the second map is reloaded until all
    // frames are written, so loading and writing overlap.
    std::thread reloader([this, &sent] {
        for (int i = 0; i < 1000; ++i) panel->LoadKeyMap("libA.so", i % 2, 1);
        while (!sent.load()) panel->LoadKeyMap("libA.so", 1, 1);
    });
    Bytes frames;
    // Even i gives 01 02, odd i gives 02 02, 5000 of each. The latter pass only while the second
    // map is in force, so their number is not fixed.
    for (int i = 0; i < kFrames; ++i) frames.insert(frames.end(), {static_cast<unsigned char>(1 + i % 2), 2, 0, 1});
    pair->Write(frames);
    pair->Write(kMarkerFrame);
    sent.store(true);
    // Joined before the first ASSERT: leaving the test with a joinable std::thread would end the
    // whole program.
    reloader.join();
    ASSERT_TRUE(WaitUntil([this] { return Keys().size() >= kFrames / 2 + 1; }));
    const std::vector<std::string> keys = KeysUpToMarker();
    int first = 0;
    for (const std::string& key : keys) {
        if (key == "1 sysVMC2PC(1, 5, 0, 1)" || key == "1 sysVMC2PC(1, 6, 0, 1)")
            ++first;
        else
            EXPECT_EQ(key, "1 sysVMC2PC(2, 7, 0, 1)");
    }
    // Every 01 02 frame is known to both maps.
    EXPECT_EQ(first, kFrames / 2);
}

TEST_F(keypanel, LampWritesLoseNoKeyFrame) {
    WriteKeyMap(0, Entries({{5, "1.2,3.4,Cycle"}}));
    StartPanel();
    constexpr int kFrames = 1000;
    std::atomic<bool> done{false};
    std::atomic<int> lamps{0};
    std::thread lamper([&] {
        while (!done.load()) {
            // The last byte alternates between 0 and 1, which is why the check below accepts
            // either.
            Lamp(5, 1, static_cast<unsigned char>(lamps.fetch_add(1) % 2));
            std::this_thread::yield();
        }
    });
    for (int i = 0; i < kFrames; ++i) pair->Write({0x01, 0x02, 0x00, 0x01});
    const std::vector<std::string> keys = KeysUpToMarker();
    // The lamps stop only after the marker has come back, so they are being written throughout the
    // key traffic.
    done.store(true);
    lamper.join();
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(kFrames));
    // The lamp frames arrive whole.
    const Bytes out = pair->Read(400, 500);
    ASSERT_GE(out.size(), 4u);
    // Lamp frames are four bytes long. A lost byte or two mixed frames would shift the pattern and
    // fail here; an incomplete tail is ignored.
    for (std::size_t i = 0; i + 4 <= out.size(); i += 4)
        EXPECT_TRUE(out[i] == 3 && out[i + 1] == 4 && out[i + 2] == 1 && out[i + 3] <= 1) << i;
}

TEST_F(keypanel, DestroyingThePanelWhileItWaitsEndsItsThread) {
    WriteKeyMap(0, Entries({}));
    const int threads = ThreadCount();
    StartPanel();
    ASSERT_TRUE(panel->Listening());
    EXPECT_EQ(ThreadCount(), threads + 1);
    // Gives the thread time to settle into its wait for bytes, so that the destructor has to end
    // it from there.
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    panel.reset();
    EXPECT_EQ(ThreadCount(), threads);
    // The port is free again.
    StartPanel();
    EXPECT_TRUE(panel->Listening());
}

// The panel host: with a second screen the plug-in's key map is loaded and
// the device's keys reach the running plug-in.
class keypanel_host : public keypanel {
protected:
    void SetUp() override {
        keypanel::SetUp();
        // The skip in the base class returns only from that function, so it has to be asked for
        // again here.
        if (IsSkipped()) return;
        pane = std::make_unique<QWidget>();
        fs::create_directories(root / "sysdlls");
        // The copy's name matters: it is the one configured as the system below, and the key map's
        // file name, keyboard_libA_0_1.ini, is formed from it.
        fs::copy_file(PANELHOST_PLUGIN_1, root / "sysdlls" / "libA.so");
        controller.config[L"SYSTEM/system"] = L"libA.so";
        controller.config[L"SYSTEM/panel"] = L"1";
        controller.config[L"SYSTEM/SubSysID"] = L"0";
    }
    void TearDown() override {
        // The host was started in the pane, so it is destroyed before it.
        host.reset();
        pane.reset();
        keypanel::TearDown();
    }
    shell_test::FakeController& controller = owner.controller;
    std::unique_ptr<QWidget> pane;
    std::unique_ptr<CCNCPanel> host;
};

TEST_F(keypanel_host, KeysReachThePluginOnTheSecondScreenOnceTheSceneIsLoaded) {
    WriteKeyMap(0, Entries({{5, "1.2,3.4,Cycle"}}));
    host = std::make_unique<CCNCPanel>(controller, root / "sysdlls", nullptr, &OnPanelLamp);
    host->EnumeratePlugins();
    EXPECT_EQ(host->Start(pane.get()), nullptr);
    host->SetSceneLoaded(true);
    pair->Write({0x01, 0x02, 0x00, 0x01});
    // The fixture's own panel stays null in this test. The helper needs only the pty and the log,
    // so it works with the panel the host creates.
    EXPECT_EQ(KeysUpToMarker(), std::vector<std::string>{"1 sysVMC2PC(1, 5, 0, 1)"});
    const int threads = ThreadCount();
    host.reset();
    // Exactly one thread belongs to the host, the one listening on the port.
    EXPECT_EQ(ThreadCount(), threads - 1);
}

}  // namespace
