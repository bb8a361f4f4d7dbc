// The magazine and tool-library services through their exports: one
// magazine however often it is created, refusals with their boxes (shown
// once the engine mutex is free), and the spindle's size following the
// library.
#include "services_fixture.h"

#include <controllor/machine_turret.h>
#include <controllor/machine_workpiece.h>

namespace {

using MagazineServicesTest = ServicesFixture;

// Holders count from 0 and pocket numbers from 1, so on a magazine of 24 pockets the spindle is
// holder 24 here and pocket number 25 for the mounting calls.
constexpr unsigned char kSpindleHolder = 24;

TEST_F(MagazineServicesTest, TwoCreatesKeepOneMagazine)
{
    // Three creates run in all, the third inside MakeMagazine, which also places the magazine; the
    // pointer from the first must survive them all.
    conTurretCreat(nullptr);
    CMachineTurret* first = conTurretGetInstance();
    ASSERT_NE(first, nullptr);
    conTurretCreat(nullptr);
    EXPECT_EQ(conTurretGetInstance(), first);
    MakeMagazine();
    // The count includes the spindle: 24 pockets plus one holder.
    EXPECT_EQ(conGetTurretStationCount(), 25);
    EXPECT_EQ(conTurretGetInstance(), first);
}

TEST_F(MagazineServicesTest, ToolReadyRefusesNoHolderHoldersBeyondTheMagazineAndARunningCycle)
{
    // The library has to exist before Mount, which takes an index into it: index 0, tool 1, goes
    // into pocket 3, which is holder 2.
    MakeLibrary({1});
    MakeMagazine();
    ASSERT_EQ(Mount(0, 3), 1);

    // The values around the range are 255 and -1 for no holder and 25 for one past the spindle
    // holder 24. Holder 2 does carry a tool, so in the last row only the running cycle can cause
    // the refusal.
    const struct {
        int holder;
        bool running;
    } refused[] = {{255, false}, {-1, false}, {25, false}, {2, true}};
    for (const auto& c : refused) {
        ctrl->Interpolation().SetCycle(c.running ? 1 : 0);
        int holder = c.holder;
        // Counting the boxes before the call shows that each refusal adds exactly one, which a
        // look at the last text alone would not prove, since all four texts are equal.
        const std::size_t before = watcher->shown().size();
        EXPECT_EQ(conTurretToolReady(&holder), 0) << c.holder;
        ASSERT_EQ(watcher->shown().size(), before + 1) << c.holder;
        EXPECT_EQ(watcher->shown().back(), L"[DLL_TOOLREADY]");
    }
    // The last row left a cycle running, and the accepted call below would be refused without this
    // reset.
    ctrl->Interpolation().SetCycle(0);
    EXPECT_FALSE(watcher->shownUnderLock());
    // The pocket of a held tool comes to the change position.
    int holder = 2;
    EXPECT_EQ(conTurretToolReady(&holder), 1);
    // The export takes a holder and the magazine answers with a pocket number, so holder 2 comes
    // back as pocket 3.
    EXPECT_EQ(ctrl->Magazine()->GetCurrentPocket(), 3);
}

TEST_F(MagazineServicesTest, DeletingDuringARunIsRefusedAndKeepsTheTool)
{
    MakeLibrary({1, 2});
    MakeMagazine();
    int first = 0;
    // Library index 0 goes into pocket 3 and is read back through holder 2. The two index spaces
    // are separate: deleting takes the library index, not the holder.
    ASSERT_EQ(Mount(first, 3), 1);
    ASSERT_EQ(conTurretGetToolNum(2), 1);

    ctrl->Interpolation().SetCycle(1);
    EXPECT_EQ(conToolDelTool(&first), 0);
    ctrl->Interpolation().SetCycle(0);
    // Comparing the whole list proves that the refusal showed this one box and no other.
    EXPECT_EQ(watcher->shown(), std::vector<std::wstring>{L"[DLL_DELTOOL_WARNING]"});
    EXPECT_EQ(conToolGetToolCount(), 2);
    EXPECT_EQ(conTurretGetToolNum(2), 1);

    // Outside the library: refused alike.
    for (int index : {-1, 2}) {
        // With two tools the valid indexes are 0 and 1, so -1 and 2 lie just outside on either
        // side.
        EXPECT_EQ(conToolDelTool(&index), 0) << index;
        EXPECT_EQ(watcher->shown().back(), L"[DLL_DELTOOL_WARNING]");
    }
    EXPECT_FALSE(watcher->shownUnderLock());

    // The same index that was refused during the run is accepted now that the cycle is off.
    EXPECT_EQ(conToolDelTool(&first), 1);
    EXPECT_EQ(conToolGetToolCount(), 1);
    EXPECT_EQ(conTurretGetToolNum(2), 0);  // gone from its pocket too
}

TEST_F(MagazineServicesTest, ASpindleToolsNewSizeReachesTheCollisionRadiusAndTheCutterAtOnce)
{
    MakeLibrary({1});
    MakeMagazine();
    // The stock is built before the tool is mounted, so the cutter radius read from it below shows
    // that mounting passes the tool on to an existing stock.
    conWPReset2(nullptr, nullptr, nullptr, 100.0f, 100.0f, 40.0f, 0.0f, 0, 1.0f);
    ASSERT_NE(ctrl->Stock(), nullptr);
    int first = 0;
    ASSERT_EQ(Mount(first, CMachineTurret::kSpindleNumber), 1);
    TOOL_INFO mounted;
    ASSERT_EQ(conToolGetToolInfo(&first, &mounted), 1);
    // Mounting also writes the station into the library's own record, so the library knows where
    // its tool sits.
    EXPECT_EQ(mounted.T_SN, CMachineTurret::kSpindleNumber);
    // The radius is half the library diameter: 10 gives 5, and the wider drill of 16 below gives
    // 8.
    EXPECT_DOUBLE_EQ(ctrl->ToolRadius(), 5.0);
    EXPECT_DOUBLE_EQ(ctrl->Stock()->GetCutterRadius(), 5.0);
    const double tip = conTurretGetMSTLHeight();

    // The record keeps number 1 but grows from 50 to 70 in length. The tip hangs below the
    // spindle, so 20 more length lowers it by 20.
    const TOOL_INFO wider = Drill(1, 16.0, 70.0);
    // Nothing is mounted again after this call; the modification alone has to update the
    // controller, the stock's cutter and the tip height.
    ASSERT_EQ(conToolModifyTool(&first, &wider), 1);
    EXPECT_DOUBLE_EQ(ctrl->ToolRadius(), 8.0);
    EXPECT_DOUBLE_EQ(ctrl->Stock()->GetCutterRadius(), 8.0);
    EXPECT_DOUBLE_EQ(ctrl->Stock()->GetCutterLength(), 70.0);
    EXPECT_NEAR(conTurretGetMSTLHeight(), tip - 20.0, 1e-4);
    float out = 0.0f;
    // The answer is the very pointer passed in, filled with the tip height; the other pointers may
    // be null.
    EXPECT_EQ(conTurretGetToolTip(nullptr, &out, nullptr, nullptr), &out);
    EXPECT_FLOAT_EQ(out, static_cast<float>(conTurretGetMSTLHeight()));

    int negative = -1;
    EXPECT_EQ(conToolModifyTool(&negative, &wider), 0);
    EXPECT_EQ(watcher->shown().back(), L"[DLL_TOOLMODIFY]");
}

TEST_F(MagazineServicesTest, MountingRefusesTheTurningSpindleAndWhatTheLibraryOrMagazineLacks)
{
    MakeLibrary({1});
    MakeMagazine();
    // This test passes 0 where the fixture's Mount passes 1 to have the call run under the engine
    // mutex.
    unsigned char lock = 0;
    int first = 0;
    // The library holds one tool at index 0, so index 1 is one past its end; pocket 26 is likewise
    // one past the spindle's 25.
    int beyond = 1;
    unsigned char spindle = CMachineTurret::kSpindleNumber;
    unsigned char noPocket = 26;

    EXPECT_EQ(conPutToolNoMesh(&beyond, &spindle, &lock), 0);
    EXPECT_EQ(conPutToolNoMesh(&first, &noPocket, &lock), 0);
    ctrl->SetSpindleState(1);
    EXPECT_EQ(conPutToolNoMesh(&first, &spindle, &lock), 0);
    // Only the turning spindle brings a box. The two refusals before it are silent, or the list
    // would be longer.
    EXPECT_EQ(watcher->shown(), std::vector<std::wstring>{L"[DLL_ALARM_MSSPINING]"});
    ctrl->SetSpindleState(0);
    // None of the three refused calls may leave a tool behind; the same index and pocket succeed
    // once the spindle stands still.
    EXPECT_EQ(conTurretGetToolNum(kSpindleHolder), 0);
    EXPECT_EQ(conPutToolNoMesh(&first, &spindle, &lock), 1);
    EXPECT_EQ(conTurretGetToolNum(kSpindleHolder), 1);
    EXPECT_EQ(ctrl->SpindleToolNumber(), 1);
}

TEST_F(MagazineServicesTest, RemovingIsRefusedDuringARunAndForgetsTheSpindleToolAfterwards)
{
    MakeLibrary({1});
    MakeMagazine();
    int first = 0;
    ASSERT_EQ(Mount(first, CMachineTurret::kSpindleNumber), 1);
    // The height must differ from zero here, or the zero expected after the removal would prove
    // nothing.
    ASSERT_NE(conTurretGetMSTLHeight(), 0.0);

    int holder = kSpindleHolder;
    unsigned char all = 0;
    ctrl->Interpolation().SetCycle(1);
    // Each of the two refusals has its own text, and the order of the calls is the order of the
    // boxes checked below.
    EXPECT_EQ(conRemoveTool(&holder, &all), 0);
    EXPECT_EQ(conTurretIfReadyForRemoveAllTools(), 0);
    ctrl->Interpolation().SetCycle(0);
    EXPECT_EQ(watcher->shown(), (std::vector<std::wstring>{L"[DLL_REMOVETOOL_WARNING_ISAUTORUN]",
                                                         L"[DLL_REMOVEALLTOOLS_WARNING]"}));
    EXPECT_FALSE(watcher->shownUnderLock());

    EXPECT_EQ(conRemoveTool(&holder, &all), 1);
    EXPECT_EQ(conTurretGetMSTLHeight(), 0.0);
    EXPECT_EQ(ctrl->ToolRadius(), 0.0);
    EXPECT_EQ(ctrl->SpindleToolNumber(), 0);
    // Removing clears the station in the library record but keeps the record itself, which can
    // still be read at index 0.
    TOOL_INFO record;
    ASSERT_EQ(conToolGetToolInfo(&first, &record), 1);
    EXPECT_EQ(record.T_SN, 0);
}

TEST_F(MagazineServicesTest, PutTool2RefusesAToolThatWouldReachTheTable)
{
    // Nothing to mount yet.
    MakeMagazine();
    EXPECT_EQ(conPutTool2(nullptr, 0, 0, 0, 0.0f, 0.0f, 4, kSpindleHolder), 0);

    MakeLibrary({1, 2});
    // The spindle carries tool 2 (50 long, tip 18 above the table); tool 1,
    // the library's first, is 100 long.
    TOOL_INFO longer = Drill(1, 10.0, 100.0);
    int first = 0;
    ASSERT_EQ(conToolModifyTool(&first, &longer), 1);
    ASSERT_EQ(Mount(1, CMachineTurret::kSpindleNumber), 1);
    ASSERT_GT(conTurretGetMSTLHeight(), 0.0);

    // This refusal comes without a box, as the list checked after the next call holds only the
    // reach warning.
    EXPECT_EQ(conPutTool2(nullptr, 0, 0, 0, 0.0f, 0.0f, 18, 3), 0);  // an edge finder only in the spindle
    // Tool 1 is 50 longer than the mounted tool 2, far more than the 18 of room, so it is refused
    // and tool 2 stays in the spindle.
    EXPECT_EQ(conPutTool2(nullptr, 0, 0, 0, 0.0f, 0.0f, 4, kSpindleHolder), 0);
    EXPECT_EQ(watcher->shown(), std::vector<std::wstring>{L"[DLL_ALARM_RAISEMS]"});
    EXPECT_EQ(conTurretGetToolNum(kSpindleHolder), 2);

    // At 60 the tool is only 10 longer than tool 2, which fits into the 18 of room, and the same
    // call now succeeds.
    longer.T_L = 60.0;
    ASSERT_EQ(conToolModifyTool(&first, &longer), 1);
    EXPECT_EQ(conPutTool2(nullptr, 0, 0, 0, 0.0f, 0.0f, 4, kSpindleHolder), 1);
    EXPECT_EQ(conTurretGetToolNum(kSpindleHolder), 1);
    EXPECT_GT(conTurretGetMSTLHeight(), 0.0);
}

TEST_F(MagazineServicesTest, TheSpindleHolderIsTheLastHolderWhateverThePocketCount)
{
    // The pocket count is set before MakeMagazine so that the magazine is made with 12 pockets;
    // the spindle then is holder 12 instead of 24.
    conGetMachineParams()->magazinePockets = 12;
    MakeLibrary({1, 2});
    MakeMagazine();
    ASSERT_EQ(conGetTurretStationCount(), 13);
    const unsigned char spindle = 12;

    // The library's first tool into holder 12: the spindle.
    EXPECT_EQ(conPutTool2(nullptr, 0, 0, 0, 0.0f, 0.0f, 4, spindle), 1);
    EXPECT_EQ(ctrl->Magazine()->GetSpindleToolNumber(), 1);
    EXPECT_EQ(ctrl->SpindleToolNumber(), 1);
    EXPECT_EQ(conPutTool2(nullptr, 0, 0, 0, 0.0f, 0.0f, 4, 13), 0);  // beyond the magazine

    // Removing from the spindle needs no mouse on a pocket, only a still spindle.
    conTurretSetMouseOnPocket(0);
    conTurretSetNearestHolderIndex(spindle);
    EXPECT_EQ(conTurretIfReadyForRemoveTool(), 1);
    ctrl->SetSpindleState(1);
    EXPECT_EQ(conTurretIfReadyForRemoveTool(), 0);
    ctrl->SetSpindleState(0);
    // Pocket 5 is holder 4. Unlike the spindle, an ordinary pocket is ready for removal only while
    // the mouse is on it.
    ASSERT_EQ(Mount(1, 5), 1);
    conTurretSetNearestHolderIndex(4);
    EXPECT_EQ(conTurretIfReadyForRemoveTool(), 0);
    conTurretSetMouseOnPocket(1);
    EXPECT_EQ(conTurretIfReadyForRemoveTool(), 1);
}

TEST_F(MagazineServicesTest, ReadingAPocketFileGivesTheSpindleItsToolAgain)
{
    MakeLibrary({1, 2});
    MakeMagazine();
    ASSERT_EQ(Mount(0, CMachineTurret::kSpindleNumber), 1);
    ASSERT_EQ(Mount(1, 4), 1);
    const double tip = conTurretGetMSTLHeight();
    const std::filesystem::path file = dataHome.path() / "pockets.tls";
    conWriteTool(file.wstring().c_str());

    int any = 0;
    unsigned char all = 1;
    // With the flag for all tools set, one call empties the spindle as well as pocket 4, so what
    // is found after the reading can come only from the file.
    ASSERT_EQ(conRemoveTool(&any, &all), 1);
    ASSERT_EQ(conTurretGetMSTLHeight(), 0.0);
    ASSERT_EQ(ctrl->SpindleToolNumber(), 0);

    conReadTool(file.wstring().c_str());
    // Pocket 4 is holder 3, and library index 1 is tool 2. The file brings back the pockets, and
    // the spindle's number, tip height and radius follow from it.
    EXPECT_EQ(conTurretGetToolNum(3), 2);
    EXPECT_EQ(ctrl->SpindleToolNumber(), 1);
    EXPECT_NEAR(conTurretGetMSTLHeight(), tip, 1e-4);
    EXPECT_DOUBLE_EQ(ctrl->ToolRadius(), 5.0);
}

// Records of a 24-pocket pocket file: tool numbers and stations by holder.
std::string PocketFile(std::initializer_list<std::pair<int, int>> toolsAtPockets)
{
    // There are 25 records of 5 bytes, the last for the spindle. Everything not set below stays
    // zero, which reads as an empty holder.
    std::string bytes(25 * 5, '\0');
    for (const auto& [tool, pocket] : toolsAtPockets) {
        // The tool number goes into a record's first byte and the pocket number into its fifth:
        // tool 2 in pocket 5 sets byte 20 to 2 and byte 24 to 5.
        bytes[static_cast<std::size_t>(pocket - 1) * 5] = static_cast<char>(tool);
        bytes[static_cast<std::size_t>(pocket - 1) * 5 + 4] = static_cast<char>(pocket);
    }
    return bytes;
}

// A first start finds the starter tools in their pockets: the pocket file
// beside the program is taken until the user has one of their own.
TEST_F(MagazineServicesTest, AFirstStartTakesThePocketFileShippedBesideTheProgram)
{
    program.write("default_tools_On_Turret_milling.tls", PocketFile({{1, 1}, {2, 2}}));
    MakeLibrary({1, 2});
    MakeMagazine();
    EXPECT_EQ(conTurretGetToolNum(0), 1);
    EXPECT_EQ(conTurretGetToolNum(1), 2);
    // The shipped file is also copied into the user data folder, where the next start finds it as
    // the user's own.
    EXPECT_TRUE(std::filesystem::exists(dataHome.path() / "NCSimData" / "default_tools_On_Turret_milling.tls"));
}

TEST_F(MagazineServicesTest, TheUsersOwnPocketFileIsKept)
{
    program.write("default_tools_On_Turret_milling.tls", PocketFile({{1, 1}, {2, 2}}));
    // Both files exist and disagree on purpose: the shipped one fills holders 0 and 1, the user's
    // only holder 4, so the holders show which was read.
    dataHome.write("NCSimData/default_tools_On_Turret_milling.tls", PocketFile({{2, 5}}));
    MakeLibrary({1, 2});
    MakeMagazine();
    EXPECT_EQ(conTurretGetToolNum(0), 0);
    EXPECT_EQ(conTurretGetToolNum(4), 2);
}

}  // namespace
