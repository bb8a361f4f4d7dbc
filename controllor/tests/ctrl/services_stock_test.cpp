// The stock services through their exports: rebuilding from the exports'
// sizes, the stock file read whole before it replaces anything, writing
// that never empties a file, the stock colours, measuring mode, and the
// exports that only answer.
#include "services_fixture.h"
#include "../model/stock_fixture.h"

#include <controllor/machine_measure.h>
#include <controllor/machine_workpiece.h>
#include <controllor/workpiece_file.h>
#include <platform/codec.h>
#include <platform/paths.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

using StockServicesTest = ServicesFixture;

// Reads in binary so that no byte is translated. A file that cannot be opened gives an empty
// string, which is why callers check the size or the content.
std::string Bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Compares the raw bytes, padding included, so a field added to the struct later is covered
// without a change here.
bool SameInfo(const WORKPIECE_INFO& a, const WORKPIECE_INFO& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(StockServicesTest, Reset2TakesItsSizesInItsOwnOrderAndClearsTheInnerRadius)
{
    WORKPIECE_INFO& info = conGetMachineParams()->workpiece;
    // The old inner radius is made nonzero first, so the zero found afterwards must have been
    // written by the call.
    info.innerRadius = 7.0f;
    // The order is length, width, height, radius, shape and quality. The three different sizes
    // 120, 80 and 40 would expose any two being swapped.
    conWPReset2(nullptr, nullptr, nullptr, 120.0f, 80.0f, 40.0f, 0.0f, 0, 2.0f);
    EXPECT_EQ(info.length, 120.0f);
    EXPECT_EQ(info.width, 80.0f);
    EXPECT_EQ(info.height, 40.0f);
    EXPECT_EQ(info.quality, 2.0f);
    EXPECT_EQ(info.innerRadius, 0.0f);
    ASSERT_NE(ctrl->Stock(), nullptr);
    EXPECT_TRUE(ctrl->Stock()->IsBuilt());
    // Shape 0 builds the block class; shape 1, used further down, builds the cylinder.
    EXPECT_EQ(dynamic_cast<CWPCube*>(ctrl->Stock()) != nullptr, true);
}

TEST_F(StockServicesTest, AStockFileThatDoesNotReadWholeChangesNothing)
{
    MakeLibrary({1});
    MakeMagazine();
    // A tool in the spindle gives the stock a cutter, which a failed read must not take away.
    // Without it the checks on strategy and radius would have nothing to lose.
    ASSERT_EQ(Mount(0, 25), 1);
    conWPReset2(nullptr, nullptr, nullptr, 100.0f, 80.0f, 40.0f, 0.0f, 0, 1.0f);
    ASSERT_NE(ctrl->StockShared().strategy, nullptr);
    const std::filesystem::path good = dataHome.path() / "good.wp";
    conWriteWP(good.wstring().c_str());
    const std::string bytes = Bytes(good);
    // Makes sure that the byte changed below exists and that half the file is still a real
    // beginning of one.
    ASSERT_GT(bytes.size(), 40u);

    std::string shape7 = bytes;
    // Byte 36 belongs to the stock shape in the written file, and 7 is a value the reader does not
    // know.
    shape7[36] = 7;
    const struct {
        const char* what;
        std::filesystem::path file;
    } cases[] = {
        {"missing", dataHome.path() / "missing.wp"},
        {"truncated", dataHome.write("truncated.wp", bytes.substr(0, bytes.size() / 2))},
        {"shape 7", dataHome.write("shape7.wp", shape7)},
        {"a byte after the last face", dataHome.write("longer.wp", bytes + '\0')},
    };
    for (const auto& c : cases) {
        // The pointer shows whether the stock was replaced, while the descriptor is copied by
        // value, since a reference would follow any change and always compare equal.
        const CMachineWorkpiece* before = ctrl->Stock();
        const WORKPIECE_INFO info = conGetMachineParams()->workpiece;
        conReadWP(c.file.wstring().c_str());
        EXPECT_EQ(ctrl->Stock(), before) << c.what;
        EXPECT_TRUE(SameInfo(conGetMachineParams()->workpiece, info)) << c.what;
        // The stock keeps its own descriptor beside the machine's, and both must stay as they
        // were.
        EXPECT_TRUE(SameInfo(ctrl->Stock()->GetInfo(), info)) << c.what;
        EXPECT_NE(ctrl->StockShared().strategy, nullptr) << c.what << ": the stock lost its cutter";
        EXPECT_DOUBLE_EQ(ctrl->Stock()->GetCutterRadius(), 5.0) << c.what;
    }
    // Each refusal told the user why, in a box shown after the mutex was let go.
    const std::vector<std::wstring> boxes = watcher->shown();
    // One box for each case, so box n belongs to case n. This must hold before the boxes are
    // indexed.
    ASSERT_EQ(boxes.size(), std::size(cases));
    // The fixture's text for this key ends in %s, which the reason replaces; what stands before it
    // is the same in every box.
    const std::wstring frame = L"[DLL_READWP_FAILED] ";
    for (const std::wstring& box : boxes)
        EXPECT_EQ(box.substr(0, frame.size()), frame) << platform::wideToUtf8(box);
    EXPECT_EQ(boxes[0], frame + L"cannot open " + cases[0].file.wstring());
    EXPECT_EQ(boxes[2], frame + L"unknown stock shape");
    EXPECT_EQ(boxes[3], frame + L"bytes after the last face");
    EXPECT_FALSE(watcher->shownUnderLock());
}

TEST_F(StockServicesTest, AFailedWriteTellsTheUserWhy)
{
    conWPReset2(nullptr, nullptr, nullptr, 100.0f, 80.0f, 40.0f, 0.0f, 0, 1.0f);
    // A plain file stands where the path needs a folder, so the stock file below it cannot be
    // created.
    const std::filesystem::path folder = dataHome.write("plain", "a file, not a folder");
    conWriteWP((folder / "stock.wp").wstring().c_str());
    const std::vector<std::wstring> boxes = watcher->shown();
    ASSERT_EQ(boxes.size(), 1u);
    const std::wstring frame = L"[DLL_WRITEWP_FAILED] ";
    EXPECT_EQ(boxes[0].substr(0, frame.size()), frame) << platform::wideToUtf8(boxes[0]);
    // Only the presence of a reason is checked, not its wording.
    EXPECT_GT(boxes[0].size(), frame.size()) << "no reason in the box";
    EXPECT_FALSE(watcher->shownUnderLock());
}

// A cut stock read in measuring mode shows its machined area at once.
TEST_F(StockServicesTest, AStockReadInMeasuringModeHighlightsItsMachinedArea)
{
    StockFixture cut(BlockInfo(100.0f, 40.0f, 80.0f, 2, 1.0f));
    cut.Tool(14, 5.0);
    cut.stock->CutAt(0.0, 35.0, 0.0);
    const std::filesystem::path file = dataHome.path() / "cut.wp";
    std::string error;
    // The cut stock is written straight from the model, apart from the controller, so the
    // controller meets the machined faces for the first time when it reads the file.
    ASSERT_TRUE(WriteWorkpieceFile(file, cut.stock.get(), cut.shared, error)) << error;

    // The controller starts from an uncut block, and measuring is switched on before the read; the
    // highlight must then come from the reading itself.
    conWPReset2(nullptr, nullptr, nullptr, 100.0f, 80.0f, 40.0f, 0.0f, 0, 1.0f);
    conWPSelMeasurePanel(0);
    conReadWP(file.wstring().c_str());
    ASSERT_NE(ctrl->Stock(), nullptr);
    // Triangles are counted, not faces, so a face that is flagged but has nothing to draw does not
    // satisfy the test.
    std::size_t highlighted = 0;
    for (const auto& face : ctrl->Stock()->Faces())
        if (face->IsHighlighted())
            highlighted += face->HighlightTriangles().size();
    EXPECT_GT(highlighted, 0u);
    conQuitMeasure(0);
}

TEST_F(StockServicesTest, ACylinderFileReplacesABlockAndSetsTheDescriptor)
{
    // Shape 1 with radius 30 and height 60; these are the values that must return from the file.
    conWPReset2(nullptr, nullptr, nullptr, 100.0f, 100.0f, 60.0f, 30.0f, 1, 1.0f);
    ASSERT_NE(dynamic_cast<CWPCyclinder*>(ctrl->Stock()), nullptr);
    const std::filesystem::path file = dataHome.path() / "cylinder.wp";
    conWriteWP(file.wstring().c_str());

    // A block takes the cylinder's place so that the read has to change the class of the stock and
    // not just its sizes.
    conWPReset2(nullptr, nullptr, nullptr, 100.0f, 80.0f, 40.0f, 0.0f, 0, 1.0f);
    ASSERT_NE(dynamic_cast<CWPCube*>(ctrl->Stock()), nullptr);
    conReadWP(file.wstring().c_str());
    ASSERT_NE(dynamic_cast<CWPCyclinder*>(ctrl->Stock()), nullptr);
    // The machine parameters held the block's values until the read, so shape 1, radius 30 and
    // height 60 can only come from the file.
    const WORKPIECE_INFO& info = conGetMachineParams()->workpiece;
    EXPECT_EQ(info.shape, 1);
    EXPECT_EQ(info.radius, 30.0f);
    EXPECT_EQ(info.height, 60.0f);
    EXPECT_TRUE(ctrl->Stock()->IsBuilt());
}

TEST_F(StockServicesTest, WritingWithoutAStockLeavesTheFileAsItWas)
{
    // The fixture installs a controller but builds no stock, and the test depends on that.
    ASSERT_EQ(ctrl->Stock(), nullptr);
    const std::filesystem::path file = dataHome.write("kept.wp", "earlier stock");
    conWriteWP(file.wstring().c_str());
    // The earlier content survives, so the export must not open the file for writing before it
    // knows there is a stock.
    EXPECT_EQ(Bytes(file), "earlier stock");
}

TEST_F(StockServicesTest, ColoursBecomeArgbWithEachComponentHeldToItsByte)
{
    D3DMATERIAL9 material{};
    material.Diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
    material.Specular = {2.0f, -1.0f, 0.0f, 1.0f};
    const D3DCOLORVALUE highlight{0.0f, 1.0f, 0.0f, 0.5f};
    const D3DCOLORVALUE machined{0.1f, 0.2f, 0.3f, 1.0f};
    conWPSetWPColor(&material, &highlight, &machined);
    const StockSharedState& shared = ctrl->StockShared();
    // Each component is held to 0 to 1, multiplied by 255 and cut off, not rounded: 0.5 gives
    // 127.5 and so 7F, 0.25 gives 63.75 and so 3F. Alpha takes the highest byte.
    EXPECT_EQ(shared.diffuse, 0xFFFF7F3Fu);
    // The red of 2.0 is held to FF and the green of -1.0 to 00.
    EXPECT_EQ(shared.specular, 0xFFFF0000u);
    EXPECT_EQ(shared.highlight, 0x7F00FF00u);
    // The cut-off shows again: 0.1 gives 25.5 and so 19, 0.2 gives 51 or 33, and 0.3 gives 76.5
    // and so 4C.
    EXPECT_EQ(shared.machined, 0xFF19334Cu);
}

TEST_F(StockServicesTest, TheAnsweringExportsChangeNothing)
{
    MakeLibrary({1});
    MakeMagazine();
    conWPReset2(nullptr, nullptr, nullptr, 100.0f, 80.0f, 40.0f, 0.0f, 0, 1.0f);
    const CMachineWorkpiece* stock = ctrl->Stock();
    const WORKPIECE_INFO info = conGetMachineParams()->workpiece;
    // The answer is 1 whatever the type, negative and large ones included.
    for (int type : {-1, 0, 1, 7})
        EXPECT_EQ(conWPIsDisplayTypeOf(type), 1) << type;
    EXPECT_EQ(conPutTool(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13), 1);
    EXPECT_EQ(conWPGetMeasureInfo(), nullptr);
    EXPECT_EQ(ctrl->Stock(), stock);
    EXPECT_TRUE(SameInfo(conGetMachineParams()->workpiece, info));
    // The library does hold a tool, so empty holders show that conPutTool answered 1 without
    // mounting anything.
    for (int holder = 0; holder < conGetTurretStationCount(); ++holder)
        EXPECT_EQ(conTurretGetToolNum(static_cast<unsigned char>(holder)), 0) << holder;
    EXPECT_TRUE(watcher->shown().empty());
}

TEST_F(StockServicesTest, MeasuringOnAFaceAndLeavingItOrInstantMode)
{
    conWPReset2(nullptr, nullptr, nullptr, 100.0f, 80.0f, 40.0f, 0.0f, 0, 1.0f);
    conWPSelMeasurePanel(2);
    EXPECT_EQ(conIsMeasureMode(), 1);
    ASSERT_NE(conWPGetMeasurePanel(), nullptr);
    EXPECT_EQ(*conWPGetMeasurePanel(), 2);
    EXPECT_EQ(ctrl->Measure().Panel(), 2);
    // Nothing picked yet: a click adds no point; the answer is the point.
    int click = 513;
    const float* point =
        conWPCheckIntersectTri(nullptr, &click, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(point, nullptr);
    // The answer points at the x, y and z of the hit point, so index 2 is z.
    EXPECT_EQ(point[2], ctrl->Measure().HitPoint().z);
    EXPECT_TRUE(ctrl->Measure().Points().empty());
    conQuitMeasure(0);
    EXPECT_EQ(conIsMeasureMode(), 0);

    // Outside measuring, leaving ends instant mode: hold released, trace gone.
    ctrl->SetInstantMode(1);
    ctrl->FeedHold();
    ctrl->Trace().Create(D3DPT_LINELIST, 2, 0);
    ctrl->Trace().Fill({{0.0f, 0.0f, 0.0f, 0u}, {1.0f, 1.0f, 1.0f, 0u}});
    // The same export as above, but with measuring already off it takes its other path and ends
    // instant mode.
    conQuitMeasure(0);
    EXPECT_FALSE(ctrl->IsInstantMode());
    EXPECT_FALSE(ctrl->IsFeedHold());
    EXPECT_TRUE(ctrl->Trace().Vertices().empty());
}

TEST(StockExportsWithoutController, AnswerTheirNeutralValues)
{
    // A plain test without the fixture, so no controller is installed. Earlier fixtures put null
    // back when they end, and this check guards that condition.
    ASSERT_EQ(conGetController(), nullptr);
    conWPSet();
    conReadWP(L"/nonexistent.wp");
    conTurretCreat(nullptr);
    // Without a controller to hold it, the create call makes no magazine.
    EXPECT_EQ(conTurretGetInstance(), nullptr);
    EXPECT_EQ(conGetTurretStationCount(), 0);
    // No holder is 255 and not 0, because 0 is a valid holder.
    EXPECT_EQ(conTurretGetNearestHolderIndex(), 255);
    int holder = 0;
    EXPECT_EQ(conTurretToolReady(&holder), 0);
    EXPECT_EQ(conToolGetToolCount(), 0);
    EXPECT_EQ(conToolCreateToolMag(L"tools.ini"), nullptr);
    // The text is empty but not null, so callers can use it without a check.
    EXPECT_STREQ(conToolMagGetToolTypeText(&holder), L"");
    EXPECT_EQ(conWPGetMeasurePanel(), nullptr);
    EXPECT_EQ(conWPIsContact(), 0);
    EXPECT_EQ(conTurretGetMSTLHeight(), 0.0);
}

}  // namespace
