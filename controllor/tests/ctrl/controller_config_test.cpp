/*
 * Checks how the settings record is filled from config.ini and how single values are read and
 * written. A test takes the full milling configuration, changes lines in it with Replace, and
 * passes the text to ReadConfig, which writes the file, starts the system controller and fills the
 * one shared record. Message boxes are recorded, so a test can tell a reported fallback from a
 * silent one. As the record outlives a read, loops reset it and shut the system controller down
 * between cases.
 */
#include "ctrl_test_support.h"

#include <platform/ini.h>

#include <clocale>
#include <string>

namespace {

// Every key the record reads, for a milling machine; tests replace lines.
const std::string kFullConfig =
    "[MODEL]\nsound=1\nshowbody=1\nshowtip=0\nshowtrace=1\nshowshadow=1\nantialias=1\ntoolbarhide=1\n"
    "[MACHINE]\nname=VMC500\nkeyname=NCSim\n"
    "[VMC500]\nmachinetype=1\nxmax=500\nymax=400\nzmax=400\njogspeed=2000\nrapidtraverse=8000\ndoor=380\n"
    "doorclosed=1\ntools=20\narmrpm=30\nmagrpm=45\nlimitx=10\nlimitz=5\nwtDegree=0\n"
    "[WORKPIECE]\nworkpiece=0\nwidth=120\nheight=40\nlength=80\nradius=50\ninnerr=20\nsegmentl=50\n"
    "segmentw=50\nqualityvalue=1.5\nsplitnums=60\n"
    "[TOOL]\nCurSelFromToolBar=2\ntooltype=14\nholderNO=1\nToolNO=3\n";

// Replaces the first match that ends at a line end, or removes it with its line break when by is
// empty. The match may begin inside a longer line, so the text passed must pick out the right key.
// If it is not found the test fails and the text comes back unchanged.
std::string Replace(std::string text, const std::string& line, const std::string& by)
{
    const auto at = text.find(line + "\n");
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos)
        text.replace(at, line.size() + 1, by.empty() ? "" : by + "\n");
    return text;
}

class ControllerConfigTest : public ScratchProgramFolder {
protected:
    // Reads the record from config as conInitializeController does.
    ControllerConfig& ReadConfig(const std::string& config)
    {
        // The file has to be in place before the read. The result is a reference to the shared
        // record, not a copy, so a later read changes it under the caller.
        WriteConfig(config);
        StartSystemController();
        Config().Read();
        return Config();
    }
};

}  // namespace

TEST_F(ControllerConfigTest, ReadsEveryFieldOfAFullFile)
{
    const ControllerConfig& config = ReadConfig(kFullConfig);
    EXPECT_TRUE(boxes->requests().empty());
    const MACHINEPARAMS& m = config.machine;
    EXPECT_EQ(m.machineType, 1);
    EXPECT_EQ(m.xTravel, 500.0f);
    EXPECT_EQ(m.yTravel, 400.0f);
    EXPECT_EQ(m.zTravel, 400.0f);
    EXPECT_EQ(m.jogSpeed, 2000.0f);
    EXPECT_EQ(m.rapidTraverse, 8000.0f);
    EXPECT_EQ(m.doorTravel, 380.0f);
    EXPECT_EQ(m.doorClosed, 1);
    EXPECT_EQ(m.magazinePockets, 20);
    EXPECT_EQ(m.armRpm, 30.0f);
    EXPECT_EQ(m.magazineRpm, 45.0f);
    EXPECT_EQ(m.xLimit, 10.0f);
    EXPECT_EQ(m.zLimit, 5.0f);
    EXPECT_EQ(m.workpiece.width, 120.0f);
    EXPECT_EQ(m.workpiece.height, 40.0f);
    EXPECT_EQ(m.workpiece.length, 80.0f);
    EXPECT_EQ(m.workpiece.quality, 1.5f);
    EXPECT_EQ(m.workpiece.splitCount, 60);
    EXPECT_EQ(config.display.showtip, 0);
    EXPECT_EQ(config.display.toolbarhide, 1);
    EXPECT_EQ(config.tool.curSelFromToolBar, 2);
    EXPECT_EQ(config.tool.toolType, 14);
    // The file counts holders from 1 and the record from 0, so holderNO=1 becomes 0.
    EXPECT_EQ(config.tool.holderIndex, 0);
    EXPECT_EQ(config.tool.toolNumber, 3);
    // The exported pointer leads to the record itself, so a change made through it is a change of
    // the configuration.
    EXPECT_EQ(conGetMachineParams(), &Config().machine);
}

TEST_F(ControllerConfigTest, EdgeValues)
{
    const struct {
        const char* name;
        std::string line;
        std::string by;
        float MACHINEPARAMS::*field;  // checked when set
        float expected;
        int pockets;  // checked when >= 0
    } cases[] = {
        {"tools keeps the low byte", "tools=20", "tools=300", nullptr, 0, 44},
        {"tools is truncated", "tools=20", "tools=24.9", nullptr, 0, 24},
        {"door closed needs exactly 1", "doorclosed=1", "doorclosed=2", nullptr, 0, -1},
        {"missing machine key reads 0", "limitx=10", "", &MACHINEPARAMS::xLimit, 0.0f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset a field that the read leaves alone would still hold the previous
        // case's value.
        ResetConfigForTest();
        const ControllerConfig& config = ReadConfig(Replace(kFullConfig, c.line, c.by));
        if (c.field != nullptr) {
            EXPECT_EQ(config.machine.*c.field, c.expected);
        }
        if (c.pockets >= 0) {
            EXPECT_EQ(config.machine.magazinePockets, c.pockets);
        }
        // This case has no column of its own in the table and is recognized by the line it
        // replaces.
        if (c.line == "doorclosed=1") {
            EXPECT_EQ(config.machine.doorClosed, 0);
        }
        conSysUninitializeSysController();
    }
}

// Zero, negative, infinite, not-a-number and missing values are refused for the keys listed with
// them. The field then keeps its shipped value, and one box reports it while the rest of the file
// is still read.
TEST_F(ControllerConfigTest, AnUnusableMachineParameterKeepsTheShippedValueWithTheReadFailedBox)
{
    const struct {
        std::string line;
        std::string by;
        float MACHINEPARAMS::*field;
    } cases[] = {
        {"rapidtraverse=8000", "rapidtraverse=0", &MACHINEPARAMS::rapidTraverse},
        {"rapidtraverse=8000", "rapidtraverse=-5", &MACHINEPARAMS::rapidTraverse},
        {"rapidtraverse=8000", "rapidtraverse=nan", &MACHINEPARAMS::rapidTraverse},
        {"rapidtraverse=8000", "rapidtraverse=1e300", &MACHINEPARAMS::rapidTraverse},  // infinite as a float
        {"rapidtraverse=8000", "", &MACHINEPARAMS::rapidTraverse},
        {"xmax=500", "xmax=nan", &MACHINEPARAMS::xTravel},
        {"xmax=500", "xmax=-500", &MACHINEPARAMS::xTravel},
        {"xmax=500", "", &MACHINEPARAMS::xTravel},
        {"ymax=400", "ymax=0", &MACHINEPARAMS::yTravel},
        {"zmax=400", "zmax=-inf", &MACHINEPARAMS::zTravel},
        {"jogspeed=2000", "jogspeed=inf", &MACHINEPARAMS::jogSpeed},
        {"door=380", "door=nan", &MACHINEPARAMS::doorTravel},
        {"armrpm=30", "armrpm=nan", &MACHINEPARAMS::armRpm},
        {"limitz=5", "limitz=1e39", &MACHINEPARAMS::zLimit},
    };
    // The same text goes into both language files, so the check does not depend on which language
    // is selected.
    WriteLanguage("enu.ini", "[String]\nAPP_READFAILED=Could not read the configuration.\n");
    WriteLanguage("chs.ini", "[String]\nAPP_READFAILED=Could not read the configuration.\n");
    const MACHINEPARAMS shipped;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.by.empty() ? c.line + " missing" : c.by);
        ResetConfigForTest();
        // The boxes of all cases pile up in one recorder, so each case counts from where it
        // started.
        const std::size_t before = boxes->requests().size();
        const ControllerConfig& config = ReadConfig(Replace(kFullConfig, c.line, c.by));
        EXPECT_EQ(config.machine.*c.field, shipped.*c.field);
        // One box per refused value; this stops the test if there is none, as the next line reads
        // the last box.
        ASSERT_EQ(boxes->requests().size(), before + 1);
        EXPECT_EQ(boxes->requests().back().text, L"Could not read the configuration.");
        // The other parameters are read as usual.
        EXPECT_EQ(config.machine.magazinePockets, 20);
        EXPECT_EQ(config.machine.magazineRpm, 45.0f);
        conSysUninitializeSysController();
    }
}

TEST_F(ControllerConfigTest, TheTypedDiameterBecomesTheRadiusOnBothMachineTypes)
{
    // The file says radius=50, which is taken as a diameter and halved to 25. The inner value of
    // 20 is halved to 10 only for turning.
    const struct {
        const char* machineType;
        float radius;
        float innerRadius;
    } cases[] = {
        {"machinetype=1", 25.0f, 20.0f},  // milling: the inner value is kept
        {"machinetype=0", 25.0f, 10.0f},  // turning: the inner value is a diameter too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.machineType);
        ResetConfigForTest();
        const ControllerConfig& config = ReadConfig(Replace(kFullConfig, "machinetype=1", c.machineType));
        EXPECT_EQ(config.machine.workpiece.radius, c.radius);
        EXPECT_EQ(config.machine.workpiece.innerRadius, c.innerRadius);
        conSysUninitializeSysController();
    }
}

TEST_F(ControllerConfigTest, MissingWorkpieceAndToolKeysTakeTheirFallbacks)
{
    // Three keys are taken out, yet the read shows a single box.
    std::string config = Replace(kFullConfig, "qualityvalue=1.5", "");
    config = Replace(config, "splitnums=60", "");
    config = Replace(config, "holderNO=1", "");
    WriteLanguage("enu.ini", "[String]\nAPP_READFAILED=Could not read the configuration.\n");
    WriteLanguage("chs.ini", "[String]\nAPP_READFAILED=Could not read the configuration.\n");
    const ControllerConfig& c = ReadConfig(config);
    EXPECT_EQ(c.machine.workpiece.quality, 0.5f);  // not the record's 1.0
    EXPECT_EQ(c.machine.workpiece.splitCount, 40);
    EXPECT_EQ(c.tool.holderIndex, 254);  // the missing -1, less one, as a byte
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(boxes->requests()[0].text, L"Could not read the configuration.");
}

// Differs from a missing key: the groups of settings report separately, and the machine keeps its
// shipped values.
TEST_F(ControllerConfigTest, AMissingFileShowsElevenBoxesAndKeepsTheShippedMachine)
{
    StartSystemController();
    Config().Read();
    EXPECT_EQ(boxes->requests().size(), 11u);
    const MACHINEPARAMS shipped;
    const MACHINEPARAMS& m = Config().machine;
    EXPECT_EQ(m.machineType, 1);
    EXPECT_EQ(m.xTravel, shipped.xTravel);
    EXPECT_EQ(m.zTravel, shipped.zTravel);
    EXPECT_EQ(m.jogSpeed, shipped.jogSpeed);
    EXPECT_EQ(m.magazinePockets, shipped.magazinePockets);
    // The switches read -1, which counts as on.
    EXPECT_EQ(Config().display.showbody, 1);
    // This switch keeps the raw -1 of a missing key, while showbody has been turned into 1.
    EXPECT_EQ(Config().display.toolbarhide, -1);
}

// Here the file is readable but the named section does not exist. No box appears, in contrast to a
// section that lacks a needed key such as xmax.
TEST_F(ControllerConfigTest, AMachineNameWithoutItsSectionKeepsTheShippedMachineSilently)
{
    const ControllerConfig& config = ReadConfig(Replace(kFullConfig, "name=VMC500", "name=NoSuchMachine"));
    EXPECT_TRUE(boxes->requests().empty());
    EXPECT_EQ(config.machine.machineType, 1);
    EXPECT_EQ(config.machine.xTravel, MACHINEPARAMS{}.xTravel);
}

TEST_F(ControllerConfigTest, SectionAndKeyNamesIgnoreCase)
{
    std::string config = Replace(kFullConfig, "[MODEL]", "[model]");
    config = Replace(config, "showbody=1", "SHOWBODY=0");
    EXPECT_EQ(ReadConfig(config).display.showbody, 0);
    EXPECT_EQ(conIniReadInt(L"Model", L"ShowBody"), 0);
    // A missing key reads as -1, so a caller can tell it from a stored 0.
    EXPECT_EQ(conIniReadInt(L"MODEL", L"nothing"), -1);
}

TEST_F(ControllerConfigTest, WritingShowbodyAlsoChangesTheCachedSwitch)
{
    ReadConfig(kFullConfig);
    // The switch is held in memory after the read. Writing another key must leave it alone, and
    // writing showbody must change both memory and file, even when the names are spelled with
    // other capitals.
    ASSERT_EQ(conIniIsNeedShowBody(), 1);
    conIniWriteInt(L"MODEL", L"showtip", 0);
    EXPECT_EQ(conIniIsNeedShowBody(), 1);
    EXPECT_EQ(conIniReadInt(L"MODEL", L"showtip"), 0);
    conIniWriteInt(L"Model", L"SHOWBODY", 0);
    EXPECT_EQ(conIniIsNeedShowBody(), 0);
    EXPECT_EQ(conIniReadInt(L"MODEL", L"showbody"), 0);
    // The rest of the file is kept.
    EXPECT_EQ(conIniReadInt(L"VMC500", L"tools"), 20);
}

TEST_F(ControllerConfigTest, ReadTextsAreCutToTheBuffer)
{
    // Longer than each of the buffers below, so both readers have to cut: 127 characters fit into
    // 128 and 255 into 256, each with its terminator.
    const std::string longValue(300, 'x');
    ReadConfig(kFullConfig + "[CONTACT]\nupdate=" + longValue + "\nhost=example.invalid\n");
    program.write("com/com.ini", "[PORT]\nname=" + longValue + "\n");

    wchar_t out[128];
    conSysReadConfig(L"\\com\\com.ini", L"PORT", L"name", out, 128);
    EXPECT_EQ(std::wstring(out), std::wstring(127, L'x'));
    // The buffer still holds the long text, so an empty result shows that a missing key clears it.
    conSysReadConfig(L"\\com\\com.ini", L"PORT", L"missing", out, 128);
    EXPECT_EQ(std::wstring(out), L"");

    wchar_t update[256], host[256], email1[256], email2[256], support[256];
    // Filled with question marks, so that the empty text checked below must have been written by
    // the call.
    std::fill(std::begin(email1), std::end(email1), L'?');
    EXPECT_EQ(conSysReadContact(update, host, email1, email2, support), 1);
    EXPECT_EQ(std::wstring(update), std::wstring(255, L'x'));
    EXPECT_EQ(std::wstring(host), L"example.invalid");
    EXPECT_EQ(std::wstring(email1), L"");
}

TEST_F(ControllerConfigTest, AFailedWriteShowsItsBoxAndReturnsZero)
{
    StartSystemController();
    // No configuration was written in this test, so this write has to create the file as well as
    // the key.
    EXPECT_NE(conSysWriteConfig(L"\\config.ini", L"MODEL", L"sound", L"0"), 0);
    EXPECT_EQ(conIniReadInt(L"MODEL", L"sound"), 0);
    EXPECT_TRUE(boxes->requests().empty());

    // A plain file takes the name of the folder, so the folder for x.ini cannot be made and the
    // write fails on any account.
    program.write("blocked", "a file where a folder is needed");
    EXPECT_EQ(conSysWriteConfig(L"\\blocked\\x.ini", L"A", L"b", L"c"), 0);
    ASSERT_EQ(boxes->requests().size(), 1u);
    EXPECT_EQ(boxes->requests()[0].text, L"写文件失败!");
}

TEST_F(ControllerConfigTest, NumbersReadTheSameUnderALocaleWithADecimalComma)
{
    if (std::setlocale(LC_NUMERIC, "de_DE.utf8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    // Under a decimal comma, locale-bound parsing would stop at the point and give 500. The blank
    // after the equals sign must be skipped too.
    const ControllerConfig& config = ReadConfig(Replace(kFullConfig, "xmax=500", "xmax= 500.5"));
    // The locale belongs to the whole process, so it is set back right after the read, before
    // other tests can meet it.
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(config.machine.xTravel, 500.5f);
    EXPECT_EQ(config.machine.workpiece.quality, 1.5f);
}
