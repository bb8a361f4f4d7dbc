// The workpiece file: record layout, index width, round trip and the
// refusals of the validating reader, which leave the current stock alone.
#include <controllor/workpiece_file.h>
#include <testing/temp_dir.h>

#include <gtest/gtest.h>

#include "stock_fixture.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::TempDir;

// The tests turn small stocks into bytes with SerializeWorkpiece, read or overwrite fields at
// fixed offsets through At and Put, and hand the result to ParseWorkpiece. The bytes are a head of
// kHead bytes followed by face records: 148 bytes of type and grid, then 32 bytes per vertex and 2
// or 4 bytes per index. The tests of spoiled bytes also parse the unspoiled ones, so that a
// refusal can be put down to the change. Colours and index width live in a StockSharedState beside
// the stock, so tests that compare two files give both states the same colours.
constexpr std::size_t kHead = 93;

// Reads a little-endian integer: the bytes 2C 01 give 300. Each char passes through unsigned char
// first, because a signed char of 0x80 or more would otherwise fill the higher bits with ones.
// Reading past the end throws from at() instead of returning garbage.
template <typename T>
T At(const std::string& bytes, std::size_t offset) {
    std::make_unsigned_t<T> u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        u |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(bytes.at(offset + i))) << (8 * i);
    return static_cast<T>(u);
}

// The inverse of At. It overwrites sizeof(T) bytes in place and never changes the length, so the
// type of the argument decides how much is replaced; callers cast to the width of the field.
template <typename T>
void Put(std::string& bytes, std::size_t offset, T value) {
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes.at(offset + i) = static_cast<char>((u >> (8 * i)) & 0xFF);
}

// Goes through the integer so that the byte order is fixed by At: 00 00 48 42 becomes 0x42480000,
// which is 50.0f.
float FloatAt(const std::string& bytes, std::size_t offset) { return std::bit_cast<float>(At<std::uint32_t>(bytes, offset)); }
double DoubleAt(const std::string& bytes, std::size_t offset) {
    return std::bit_cast<double>(At<std::uint64_t>(bytes, offset));
}

// A stock whose tiles stay single cells.
WORKPIECE_INFO Unrefined(int split = 1) { return BlockInfo(100, 50, 80, split, 10); }

TEST(wp_file_Layout, FaceRecordsOfBlockAndCylinder) {
    struct Case {
        WORKPIECE_INFO info;
        std::int32_t faces;
        std::int32_t firstType, lastType;
    };
    // The block split in 2 has 12 faces where the unsplit one below has 5, which fits 2 * 2 tops
    // plus 4 * 2 walls against 1 + 4.
    const Case cases[] = {{Unrefined(2), 12, 0, 6}, {CylinderInfo(40, 50, 2, 10), 8, 2, 1}};
    for (const Case& c : cases) {
        StockFixture f(c.info);
        ASSERT_TRUE(f.built);
        const std::string bytes = SerializeWorkpiece(*f.stock, f.shared);
        EXPECT_EQ(At<std::int32_t>(bytes, 41), c.faces);
        // Walk the records by their own counts: they fill the file exactly.
        std::size_t at = kHead;
        // Declared outside the loop so that it still holds the last record's type afterwards; -1
        // is no type expected here, so a walk over no records fails too.
        std::int32_t type = -1;
        for (std::int32_t k = 0; k < c.faces; ++k) {
            type = At<std::int32_t>(bytes, at);
            if (k == 0) {
                EXPECT_EQ(type, c.firstType);
            }
            const auto v = static_cast<std::size_t>(At<std::int32_t>(bytes, at + 4 + 112));
            const auto idx = static_cast<std::size_t>(At<std::int32_t>(bytes, at + 4 + 116));
            // Two bytes per index holds for narrow files only; a wide one would need 4 * idx here,
            // and the walk would otherwise land inside the next record.
            at += 148 + 32 * v + 2 * idx;
        }
        EXPECT_EQ(type, c.lastType);
        EXPECT_EQ(at, bytes.size());
    }
}

TEST(wp_file_Layout, GoldenBytesOfAnUnrefinedBlock) {
    for (unsigned char width : {0, 1}) {
        StockFixture f(Unrefined());
        f.shared.indexWidth = width;
        const std::string bytes = SerializeWorkpiece(*f.stock, f.shared);
        // One tile has 4 vertices and 6 indices: 148 + 4 * 32 + 6 * 2 = 288 bytes, or 148 + 128 +
        // 6 * 4 = 300 with wide indices.
        const std::size_t record = width ? 300 : 288;
        ASSERT_EQ(bytes.size(), kHead + 5 * record);
        EXPECT_EQ(FloatAt(bytes, 0), 100.0f);
        EXPECT_EQ(FloatAt(bytes, 4), 50.0f);
        EXPECT_EQ(FloatAt(bytes, 8), 80.0f);
        EXPECT_EQ(At<std::int32_t>(bytes, 32), 1);
        EXPECT_EQ(bytes.substr(36, 4), std::string(4, '\0'));  // block, zero padding
        EXPECT_EQ(static_cast<unsigned char>(bytes[40]), width);
        // The head keeps half sizes as doubles, 100 / 2 and 80 / 2, beside the full sizes it keeps
        // as floats at offsets 0 and 8.
        EXPECT_EQ(DoubleAt(bytes, 45), 50.0);
        EXPECT_EQ(DoubleAt(bytes, 53), 40.0);
        const std::size_t t = kHead;  // the top tile
        EXPECT_EQ(At<std::int32_t>(bytes, t), 0);
        EXPECT_EQ(DoubleAt(bytes, t + 4 + 48), 50.0);  // top
        EXPECT_EQ(At<std::int32_t>(bytes, t + 4 + 104), 1);  // nx
        EXPECT_EQ(At<std::int32_t>(bytes, t + 4 + 108), 1);  // nz
        EXPECT_EQ(At<std::int32_t>(bytes, t + 4 + 112), 4);
        EXPECT_EQ(At<std::int32_t>(bytes, t + 4 + 116), 6);
        EXPECT_EQ(At<std::int32_t>(bytes, t + 4 + 120), 2);
        EXPECT_EQ(bytes.substr(t + 4 + 124, 4), std::string(4, '\0'));  // unrefined, zero padding
        // A vertex starts with x, height and z as floats, so the height is 4 bytes in; the normal
        // follows at 12 and the diffuse colour at 24.
        EXPECT_EQ(FloatAt(bytes, t + 148 + 4), 50.0f);  // first vertex's height
        EXPECT_EQ(At<std::uint32_t>(bytes, t + 148 + 24), f.shared.diffuse);
        const std::size_t tri = t + 148 + 4 * 32;
        // Both branches read the second index of the first triangle, which starts one index width
        // after the first.
        if (width)
            EXPECT_EQ(At<std::uint32_t>(bytes, tri + 4), 1u);
        else
            EXPECT_EQ(At<std::uint16_t>(bytes, tri + 2), 1u);
        EXPECT_EQ(At<std::int32_t>(bytes, t + record), 3);  // the first left wall follows
    }
}

TEST(wp_file_Width, AFaceBeyondSixteenBitsWritesWideIndices) {
    StockFixture f(BlockInfo(300, 50, 300, 1, 1));
    // Without refining, the tile would have 4 vertices as in the golden test, and narrow indices
    // would do.
    ASSERT_TRUE(f.stock->Faces()[0]->Refine());
    ASSERT_GT(f.stock->Faces()[0]->Heights().size(), 65536u);
    // Asks for narrow indices, so the 1 found in byte 40 shows that the writer widened them
    // itself: with more than 65536 vertices the highest index no longer fits in 16 bits.
    f.shared.indexWidth = 0;
    const std::string bytes = SerializeWorkpiece(*f.stock, f.shared);
    EXPECT_EQ(bytes[40], 1);
    StockSharedState other;
    const WorkpieceReadResult read = ParseWorkpiece(bytes, other);
    ASSERT_TRUE(read.stock) << read.reason;
    EXPECT_EQ(read.indexWidth, 1);
    EXPECT_EQ(other.indexWidth, 0);  // adopting it is the caller's step
}

TEST(wp_file_Write, NoStockGivesAnEmptyFile) {
    TempDir dir{"wp_file"};
    // Old content is put there first, so the empty read at the end proves that it was replaced and
    // not merely that no file existed.
    const auto path = dir.write("old.wp", "old");
    StockSharedState shared;
    std::string error;
    ASSERT_TRUE(WriteWorkpieceFile(path, nullptr, shared, error)) << error;
    EXPECT_EQ(TempDir::read(path), "");
}

TEST(wp_file_Write, FailureIsReportedAndKeepsTheOldFile) {
    TempDir dir{"wp_file"};
    StockFixture f(Unrefined());
    std::string error;
    // A folder that is a file cannot hold the new one.
    const auto blocker = dir.write("blocker", "x");
    EXPECT_FALSE(WriteWorkpieceFile(blocker / "stock.wp", f.stock.get(), f.shared, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(TempDir::read(blocker), "x");
}

TEST(wp_file_Write, ReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempDir dir{"wp_file"};
    StockFixture f(Unrefined());
    std::string error;
    const auto old = dir.write("ro/stock.wp", "old");
    // Without write permission the folder takes no new entries, though the old file itself could
    // still be opened and overwritten. The expected failure therefore ties the writer to making a
    // new file in the folder, which is what protects the old one.
    std::filesystem::permissions(old.parent_path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(WriteWorkpieceFile(old, f.stock.get(), f.shared, error));
    // Given back before the test ends, because files in a folder without write permission cannot
    // be deleted when the temporary folder is cleaned up. EXPECT above does not return early, so
    // this line is reached even when it fails.
    std::filesystem::permissions(old.parent_path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(TempDir::read(old), "old");
}

TEST(wp_file_RoundTrip, WriteReadWriteAfterACutIsByteIdentical) {
    for (const WORKPIECE_INFO& info : {BlockInfo(40, 30, 30, 2, 2), CylinderInfo(20, 30, 3, 2)}) {
        StockFixture f(info);
        ASSERT_TRUE(f.built);
        f.Tool(14, 4.0);
        f.stock->CutAt(0, 25, 0);
        f.stock->CutAt(info.shape ? 10.0 : 8.0, 25, 5);
        // Makes sure that the cuts removed material; otherwise the round trip would only compare
        // an untouched stock.
        ASSERT_LT(f.MinTop(), 30.0f);
        TempDir dir{"wp_file"};
        std::string error;
        ASSERT_TRUE(WriteWorkpieceFile(dir.path() / "a.wp", f.stock.get(), f.shared, error)) << error;

        // The reading side starts from a state of its own and takes over just the colours. Vertex
        // colours are derived from this state and not from the file, so without the copies the
        // face records would differ.
        StockSharedState shared = {};
        shared.diffuse = f.shared.diffuse;
        shared.specular = f.shared.specular;
        shared.machined = f.shared.machined;
        WorkpieceReadResult read = ReadWorkpieceFile(dir.path() / "a.wp", shared);
        ASSERT_TRUE(read.stock) << read.reason;
        EXPECT_EQ(read.stock->Faces().size(), f.stock->Faces().size());
        for (std::size_t k = 0; k < f.stock->Faces().size(); ++k) {
            EXPECT_EQ(read.stock->Faces()[k]->Heights(), f.stock->Faces()[k]->Heights());
            EXPECT_EQ(read.stock->Faces()[k]->Grid().triangleCount, f.stock->Faces()[k]->Grid().triangleCount);
        }
        ASSERT_TRUE(WriteWorkpieceFile(dir.path() / "b.wp", read.stock.get(), shared, error)) << error;
        const std::string a = TempDir::read(dir.path() / "a.wp");
        const std::string b = TempDir::read(dir.path() / "b.wp");
        ASSERT_EQ(a.size(), b.size());
        // Bytes 61 to 92 are left out of the comparison: the second state never had a tool set, so
        // those 32 bytes may differ although the stock is the same.
        EXPECT_EQ(a.substr(0, 61), b.substr(0, 61));
        EXPECT_EQ(a.substr(kHead), b.substr(kHead));  // the grown sizes and the cutter come from the spindle
    }
}

// Parsing bad bytes against a fixture's state: refused, nothing of the
// current stock or the width touched.
void ExpectRefused(StockFixture& f, const std::string& bytes, const std::string& what) {
    const auto heights = f.Heights();
    // The damaged bytes come from a file with width 1, so starting at 0 makes a width leaked from
    // a refused file visible.
    f.shared.indexWidth = 0;
    const WorkpieceReadResult read = ParseWorkpiece(bytes, f.shared);
    EXPECT_FALSE(read.stock) << what;
    EXPECT_FALSE(read.reason.empty()) << what;
    EXPECT_EQ(f.shared.indexWidth, 0) << what;
    EXPECT_EQ(f.Heights(), heights) << what;
}

TEST(wp_file_Read, DamagedFilesAreRefused) {
    StockFixture f(Unrefined());
    // Wide indices make each index four bytes long, so that the int32 written by the index case
    // below replaces exactly one of them.
    f.shared.indexWidth = 1;
    const std::string good = SerializeWorkpiece(*f.stock, f.shared);
    StockSharedState probe;
    ASSERT_TRUE(ParseWorkpiece(good, probe).stock);

    // Tries every shorter length, 0 to 1592 of the 1593 bytes, so cuts fall inside each field as
    // well as between records. Length 0 is refused as well, although the writer produces an empty
    // file when there is no stock.
    for (std::size_t n = 0; n < good.size(); ++n) ExpectRefused(f, good.substr(0, n), "cut at " + std::to_string(n));

    // One table serves four field types because a double holds each value exactly enough:
    // 2147483647 would be rounded in a float but not here. The kind must match the width of the
    // field at offset, or neighbouring bytes are spoiled too.
    struct Case {
        const char* what;
        std::size_t offset;
        int kind;  // 0 int32, 1 float, 2 byte, 3 double
        double value;
    };
    const std::size_t face = kHead, grid = kHead + 4;
    const Case cases[] = {
        {"type code 7", face, 0, 7},
        {"a wall code for the top tile", face, 0, 3},
        {"nx 0", grid + 104, 0, 0},
        {"face count 2^31-1", 41, 0, 2147483647.0},
        {"vertex count 2^31-1", grid + 112, 0, 2147483647.0},
        {"index count 2^31-1", grid + 116, 0, 2147483647.0},
        {"nz 2^31-1", grid + 108, 0, 2147483647.0},
        {"split count 0", 32, 0, 0},
        {"shape 2", 36, 2, 2},
        {"width byte 2", 40, 2, 2},
        {"NaN height", face + 148 + 4, 1, std::numeric_limits<double>::quiet_NaN()},
        {"x off the grid", face + 148, 1, 0.5},
        {"index past the vertices", face + 148 + 4 * 32, 0, 4},
        {"quality 0", grid + 88, 3, 0},
        {"a tile that would refine beyond the limit", grid + 88, 3, 1e-4},
        {"cell size NaN", grid + 72, 3, std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        std::string bad = good;
        if (c.kind == 0) Put(bad, c.offset, static_cast<std::int32_t>(c.value));
        if (c.kind == 1) Put(bad, c.offset, std::bit_cast<std::uint32_t>(static_cast<float>(c.value)));
        if (c.kind == 2) bad[c.offset] = static_cast<char>(c.value);
        if (c.kind == 3) Put(bad, c.offset, std::bit_cast<std::uint64_t>(c.value));
        ExpectRefused(f, bad, c.what);
    }
    // One byte more must fail as well: the records have to end exactly where the file does.
    ExpectRefused(f, good + '\0', "a byte after the last face");
}

TEST(wp_file_Read, ForeignNormalsAndColoursAreDerivedAgain) {
    StockFixture f(Unrefined());
    std::string bytes = SerializeWorkpiece(*f.stock, f.shared);
    // Neither value is one the stock would write. The file is still accepted, and writing the
    // parsed stock must give the original bytes, which it could not if these values had been kept.
    Put(bytes, kHead + 148 + 12, std::bit_cast<std::uint32_t>(7.0f));  // normal x
    Put(bytes, kHead + 148 + 24, std::uint32_t{0x12345678});             // diffuse
    StockSharedState shared;
    shared.diffuse = f.shared.diffuse;
    shared.specular = f.shared.specular;
    shared.machined = f.shared.machined;
    const WorkpieceReadResult read = ParseWorkpiece(bytes, shared);
    ASSERT_TRUE(read.stock) << read.reason;
    EXPECT_EQ(SerializeWorkpiece(*read.stock, shared), SerializeWorkpiece(*f.stock, f.shared));
}

// ---- hostile files: sizes, grids and heights that no stock of this
// program has, and files far longer than their stock can be, are refused
// with a reason before anything is built or allocated for them.

constexpr std::size_t kGridAt = 4;          // a face record's grid, from its start
constexpr std::size_t kFirstVertex = 148;   // its first vertex
void PutFloat(std::string& b, std::size_t at, float v) { Put(b, at, std::bit_cast<std::uint32_t>(v)); }
void PutDouble(std::string& b, std::size_t at, double v) { Put(b, at, std::bit_cast<std::uint64_t>(v)); }

// Where each face record starts, and its vertex count.
struct Record {
    std::size_t at;
    std::int64_t vertices;
};
// Finds the records from nx and nz alone, not from the stored vertex and index counts. A grid of 1
// by 1 cells gives 2 * 2 = 4 vertices and 6 indices, so a narrow record takes 288 bytes. The
// products are 64-bit, and the final check fails if the steps miss the end of the file.
std::vector<Record> Records(const std::string& bytes) {
    const bool wide = bytes.at(40) == 1;
    std::vector<Record> records;
    std::size_t at = kHead;
    for (std::int32_t k = 0; k < At<std::int32_t>(bytes, 41); ++k) {
        const std::int64_t nx = At<std::int32_t>(bytes, at + kGridAt + 104), nz = At<std::int32_t>(bytes, at + kGridAt + 108);
        records.push_back({at, (nx + 1) * (nz + 1)});
        at += kFirstVertex + 32 * (nx + 1) * (nz + 1) + nx * nz * 6 * (wide ? 4 : 2);
    }
    EXPECT_EQ(at, bytes.size());
    return records;
}

// A cut block and a cut cylinder as the program writes them.
std::string CutFile(const WORKPIECE_INFO& info) {
    StockFixture f(info);
    // EXPECT and not ASSERT, because ASSERT returns without a value and so only compiles in
    // functions that return void.
    EXPECT_TRUE(f.built);
    f.Tool(14, 4.0);
    f.stock->CutAt(0, 40, 0);
    f.stock->CutAt(10, 40, 5);
    return SerializeWorkpiece(*f.stock, f.shared);
}

TEST(wp_file_Hostile, GridsSizesAndHeightsNoStockHasAreRefusedWithAReason) {
    const std::string block = CutFile(BlockInfo(60, 50, 40, 2, 2));
    const std::string cylinder = CutFile(CylinderInfo(20, 50, 2, 2));
    const auto blockFaces = Records(block), cylinderFaces = Records(cylinder);
    // Tiles come first and walls last, so the front record of the block is a top tile and the back
    // record of the cylinder is a wall.
    const std::size_t tile = blockFaces.front().at, wall = cylinderFaces.back().at;
    StockSharedState probe;
    ASSERT_TRUE(ParseWorkpiece(block, probe).stock);
    ASSERT_TRUE(ParseWorkpiece(cylinder, probe).stock);

    // Each row refers to one of the two strings above and captures the offsets by reference, so
    // both must outlive the table. A spoiler changes a copy, which keeps one case from affecting
    // the next.
    const struct {
        const char* what;
        const std::string& good;
        std::function<void(std::string&)> spoil;
    } cases[] = {
        {"a cylinder wall of half size 0", cylinder,
         [&](std::string& b) {
             PutDouble(b, wall + kGridAt + 56, 0.0);
             PutDouble(b, wall + kGridAt + 64, 0.0);
         }},
        {"a cylinder wall of grid step -3.3e5", cylinder, [&](std::string& b) { PutDouble(b, wall + kGridAt + 72, -3.3e5); }},
        {"a height of -1000", block, [&](std::string& b) { PutFloat(b, tile + kFirstVertex + 4, -1000.0f); }},
        {"a height of -3e38", block, [&](std::string& b) { PutFloat(b, tile + kFirstVertex + 4, -3e38f); }},
        {"a height of 1e30", block, [&](std::string& b) { PutFloat(b, tile + kFirstVertex + 4, 1e30f); }},
        {"a descriptor height of 1e-38", block, [&](std::string& b) { PutFloat(b, 4, 1e-38f); }},
        {"a descriptor height of 1e30", block, [&](std::string& b) { PutFloat(b, 4, 1e30f); }},
        {"a negative stock half width", block, [&](std::string& b) { PutDouble(b, 45, -DoubleAt(b, 45)); }},
        {"a negative tile half size", block, [&](std::string& b) { PutDouble(b, tile + kGridAt + 56, -30.0); }},
        {"a tile top above the descriptor", block, [&](std::string& b) { PutDouble(b, tile + kGridAt + 48, 60.0); }},
        {"a negative cutter radius", block, [&](std::string& b) { PutDouble(b, 77, -4.0); }},
        {"a tile moved 5 m with its vertices", block,
         [&](std::string& b) {
             // The grid's own position fields and the x of each vertex move by the same amount, so
             // the tile stays consistent with itself and can only be refused for where it lies.
             PutDouble(b, tile + kGridAt + 0, DoubleAt(b, tile + kGridAt + 0) + 5000.0);
             PutDouble(b, tile + kGridAt + 16, DoubleAt(b, tile + kGridAt + 16) + 5000.0);
             for (std::int64_t v = 0; v < blockFaces.front().vertices; ++v) {
                 const std::size_t x = tile + kFirstVertex + 32 * static_cast<std::size_t>(v);
                 PutFloat(b, x, FloatAt(b, x) + 5000.0f);
             }
         }},
    };
    for (const auto& c : cases) {
        std::string bad = c.good;
        c.spoil(bad);
        StockSharedState shared;
        const WorkpieceReadResult read = ParseWorkpiece(bad, shared);
        EXPECT_FALSE(read.stock) << c.what;
        EXPECT_FALSE(read.reason.empty()) << c.what;
    }
}

// The stock never builds what its reader refuses.
TEST(wp_file_Hostile, DescriptorsOutsideTheSizesAStockCanHaveAreNotBuilt) {
    // Too small, too large and negative: the first two are the same descriptor heights that the
    // reader refuses above.
    for (const float height : {1e-38f, 1e30f, -1.0f}) {
        StockFixture f(BlockInfo(60, height, 40, 2, 2));
        EXPECT_FALSE(f.built) << height;
    }
    StockFixture f(CylinderInfo(2e5f, 50, 2, 2));
    EXPECT_FALSE(f.built);
}

// A 64 GB sparse file behind a good head is refused from its head alone.
TEST(wp_file_Hostile, AFileLongerThanItsStockCanBeIsRefusedUnread) {
    const std::string good = CutFile(BlockInfo(60, 50, 40, 2, 2));
    TempDir dir{"wp_hostile"};
    const auto huge = dir.write("huge.wp", good);
    // Growing the file leaves the first bytes as they were and adds a hole that reads as zeros, so
    // on file systems with sparse files it takes hardly any disk space.
    std::filesystem::resize_file(huge, std::uintmax_t{64} << 30);
    StockSharedState shared;
    const WorkpieceReadResult read = ReadWorkpieceFile(huge, shared);
    EXPECT_FALSE(read.stock);
    // The wording is checked because other refusals would also leave the stock empty; this one has
    // to come from the length.
    EXPECT_NE(read.reason.find("longer"), std::string::npos) << read.reason;

    const WorkpieceReadResult fine = ReadWorkpieceFile(dir.write("good.wp", good), shared);
    EXPECT_TRUE(fine.stock) << fine.reason;
}

}  // namespace
