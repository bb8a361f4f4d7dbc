// Writing and reading workpiece files, field by field in little-endian order.
#include <controllor/workpiece_file.h>

#include "stock_tolerances.h"

#include <platform/paths.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

// The descriptor takes 40 bytes (eight floats, the split count, the shape and three of padding),
// the index width 1, the face count 4 and six doubles 48, which makes 93. A change to the head's
// fields must change this too, since ReadWorkpieceFile fetches exactly this many bytes first.
constexpr std::size_t kHeadBytes = 93;
// A type code of 4 bytes, a grid of 128 (twelve doubles, seven 32-bit integers, the flag and three
// of padding) and two doubles for span and step.
constexpr std::uint64_t kFaceHeadBytes = 148;
// Six floats for position and normal, then two 32-bit colours.
constexpr std::int64_t kVertexBytes = 32;
// The highest index is one less than the vertex count, so a face of exactly 65536 vertices still
// fits 16-bit indices.
constexpr std::size_t kMaxSixteenBitVertices = 65536;
// x and z of a foreign file's vertex may differ this much from its grid.
constexpr double kPositionTolerance = 1e-3;

// ---- writing ----

class Writer {
public:
    // Shifting the unsigned value puts the lowest byte first whatever the byte order of the
    // machine: a 32-bit 258 becomes the bytes 2, 1, 0, 0.
    template <typename T>
    void Int(T v) {
        auto u = static_cast<std::make_unsigned_t<T>>(v);
        for (std::size_t i = 0; i < sizeof(T); ++i) bytes_.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
    }
    void Byte(unsigned char v) { bytes_.push_back(static_cast<char>(v)); }
    void Zeros(std::size_t n) { bytes_.append(n, '\0'); }
    void Float(float v) { Int(std::bit_cast<std::uint32_t>(v)); }
    void Double(double v) { Int(std::bit_cast<std::uint64_t>(v)); }
    // Moves the buffer out, so this is the last call on a writer.
    std::string Take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// ReadInfo must take the same fields in the same order. The three zero bytes fill the shape byte
// up to four.
void WriteInfo(Writer& w, const WORKPIECE_INFO& info) {
    for (float v : {info.width, info.height, info.length, info.radius, info.innerRadius, info.quality,
                    info.segmentLength, info.segmentWidth})
        w.Float(v);
    w.Int(info.splitCount);
    w.Byte(info.shape);
    w.Zeros(3);
}

// The order here is the file format and ReadGrid mirrors it; note that sizeZ comes before sizeX.
void WriteGrid(Writer& w, const FACE_GRID& g) {
    for (double v : {g.x0, g.z0, g.x1, g.z1, g.sizeZ, g.sizeX, g.top, g.halfX, g.halfZ, g.cellX, g.cellZ, g.quality})
        w.Double(v);
    for (std::int32_t v : {g.tileColumn, g.tileRow, g.nx, g.nz, g.vertexCount, g.indexCount, g.triangleCount})
        w.Int(v);
    w.Byte(g.refined);
    w.Zeros(3);
}

// The face classes in the order of their type codes.
int TypeCode(const CSquare& face) {
    // The exact dynamic type is compared, so a class derived from one of these would not match its
    // base and would be written as 0, the code of a plain CSquare.
    const std::type_info& t = typeid(face);
    if (t == typeid(CSideFace)) return 1;
    if (t == typeid(CCircularFace)) return 2;
    if (t == typeid(CSquareLeft)) return 3;
    if (t == typeid(CSquareRight)) return 4;
    if (t == typeid(CSquareFront)) return 5;
    if (t == typeid(CSquareBack)) return 6;
    return 0;
}

void WriteFace(Writer& w, const CSquare& face, const StockSharedState& shared, bool wide) {
    w.Int(static_cast<std::int32_t>(TypeCode(face)));
    WriteGrid(w, face.Grid());
    w.Double(face.Span());
    w.Double(face.Step());
    for (const _MODEL_VERTEX& v : face.ExpandVertices(shared)) {
        for (float f : {v.x, v.y, v.z, v.nx, v.ny, v.nz}) w.Float(f);
        w.Int(static_cast<std::uint32_t>(v.diffuse));
        w.Int(static_cast<std::uint32_t>(v.specular));
    }
    std::vector<CFace> triangles = face.ExpandTriangles();
    // Cells a circular tile does not draw still hold their place in the list.
    const std::size_t all = static_cast<std::size_t>(face.Grid().indexCount) / 3;
    // The padding keeps the number of indices equal to the grid's indexCount, which ReadFace
    // relies on to find the next record. A tile of 3 by 3 cells has indexCount 54, or 18
    // triangles; if two cells are not drawn, 14 are real and 4 are filler.
    if (triangles.size() < all) triangles.resize(all);
    for (const CFace& t : triangles)
        for (std::uint32_t i : {t.a, t.b, t.c}) {
            // The narrow form loses nothing, because SerializeWorkpiece turns wide on as soon as
            // one face has more vertices than 16 bits can index.
            if (wide)
                w.Int(i);
            else
                w.Int(static_cast<std::uint16_t>(i));
        }
}

// ---- reading ----

class Reader {
public:
    // The reader keeps only a view, so the bytes must outlive it. at_ never passes the end, which
    // keeps the subtraction in Left from wrapping.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::size_t Left() const { return bytes_.size() - at_; }
    bool Skip(std::size_t n) {
        if (Left() < n) return false;
        at_ += n;
        return true;
    }
    template <typename T>
    bool Int(T& v) {
        // A failed read consumes nothing and leaves v as it was.
        if (Left() < sizeof(T)) return false;
        std::make_unsigned_t<T> u = 0;
        // Each char goes through unsigned char first; where char is signed, a byte such as 0xFF
        // would otherwise extend its sign over the higher bytes.
        for (std::size_t i = 0; i < sizeof(T); ++i)
            u = static_cast<std::make_unsigned_t<T>>(u | (static_cast<std::make_unsigned_t<T>>(
                                                              static_cast<unsigned char>(bytes_[at_ + i]))
                                                          << (8 * i)));
        at_ += sizeof(T);
        v = static_cast<T>(u);
        return true;
    }
    // Any bit pattern is accepted, including infinities and NaN, so callers test for finite values
    // themselves.
    bool Float(float& v) {
        std::uint32_t u = 0;
        if (!Int(u)) return false;
        v = std::bit_cast<float>(u);
        return true;
    }
    bool Double(double& v) {
        std::uint64_t u = 0;
        if (!Int(u)) return false;
        v = std::bit_cast<double>(u);
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

struct Refusal {
    std::string reason;
};

bool ReadInfo(Reader& r, WORKPIECE_INFO& info) {
    bool ok = true;
    // After the first failed read the rest are skipped, so on false the descriptor may be partly
    // filled and must not be used.
    for (float* v : {&info.width, &info.height, &info.length, &info.radius, &info.innerRadius, &info.quality,
                     &info.segmentLength, &info.segmentWidth})
        ok = ok && r.Float(*v);
    return ok && r.Int(info.splitCount) && r.Int(info.shape) && r.Skip(3);
}

bool ReadGrid(Reader& r, FACE_GRID& g) {
    bool ok = true;
    for (double* v : {&g.x0, &g.z0, &g.x1, &g.z1, &g.sizeZ, &g.sizeX, &g.top, &g.halfX, &g.halfZ, &g.cellX, &g.cellZ,
                      &g.quality})
        ok = ok && r.Double(*v);
    for (std::int32_t* v : {&g.tileColumn, &g.tileRow, &g.nx, &g.nz, &g.vertexCount, &g.indexCount, &g.triangleCount})
        ok = ok && r.Int(*v);
    return ok && r.Int(g.refined) && r.Skip(3);
}

// This has to run before SameGrid. In Same an infinite value makes both the difference and the
// allowance infinite, so the comparison would hold against any finite number.
bool GridFinite(const FACE_GRID& g) {
    for (double v : {g.x0, g.z0, g.x1, g.z1, g.sizeZ, g.sizeX, g.top, g.halfX, g.halfZ, g.cellX, g.cellZ, g.quality})
        if (!std::isfinite(v)) return false;
    return true;
}

// Cells along a side once refined; 1 for a side of size 0.
double CellsAlong(double size, double quality) { return std::max(std::ceil(size / quality), 1.0); }

// The grid a face built from the descriptor has, unrefined or refined. A
// face the descriptor builds refined (a cylinder's wall or edge tile) has
// no unrefined form.
std::optional<FACE_GRID> ExpectedGrid(const CSquare& built, bool refined) {
    FACE_GRID g = built.Grid();
    if (g.refined) return refined ? std::optional<FACE_GRID>(g) : std::nullopt;
    if (!refined) return g;
    // Refining sets the cell size to the quality and rounds the cell count up: a side of 10 with
    // quality 3 gets 4 cells. The vertex, index and triangle counts in g still belong to the
    // unrefined grid, so users of the result must work from nx and nz.
    g.cellX = g.cellZ = g.quality;
    g.nx = static_cast<std::int32_t>(CellsAlong(g.sizeX, g.quality));
    g.nz = static_cast<std::int32_t>(CellsAlong(g.sizeZ, g.quality));
    g.refined = 1;
    return g;
}

// Two doubles of the same formula, allowing for a writer that rounds
// differently.
bool Same(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)}); }

// Leaves out the refined flag, which already chose the grid to compare with, and the three counts,
// which ExpectedGrid does not update. ReadFace checks the vertex and index counts against nx and
// nz instead.
bool SameGrid(const FACE_GRID& a, const FACE_GRID& b) {
    const double da[] = {a.x0, a.z0, a.x1, a.z1, a.sizeZ, a.sizeX, a.top, a.halfX, a.halfZ, a.cellX, a.cellZ, a.quality};
    const double db[] = {b.x0, b.z0, b.x1, b.z1, b.sizeZ, b.sizeX, b.top, b.halfX, b.halfZ, b.cellX, b.cellZ, b.quality};
    for (std::size_t i = 0; i < std::size(da); ++i)
        if (!Same(da[i], db[i])) return false;
    return a.tileColumn == b.tileColumn && a.tileRow == b.tileRow && a.nx == b.nx && a.nz == b.nz;
}

// The longest record the face can have: its larger form, refined or not.
std::uint64_t MostFaceBytes(const CSquare& built, bool wide) {
    std::uint64_t most = 0;
    for (bool refined : {false, true}) {
        const std::optional<FACE_GRID> g = ExpectedGrid(built, refined);
        if (!g) continue;
        // The arithmetic is in 64 bits so that large grids do not overflow. A single cell with
        // narrow indices gives 148 + 4 * 32 + 6 * 2 = 288 bytes.
        const std::uint64_t cells = static_cast<std::uint64_t>(g->nx) * static_cast<std::uint64_t>(g->nz);
        const std::uint64_t vertices = (g->nx + std::uint64_t{1}) * (g->nz + std::uint64_t{1});
        most = std::max(most, kFaceHeadBytes + vertices * kVertexBytes + cells * 6 * (wide ? 4 : 2));
    }
    return most;
}

// The type code a face at position k of a stock of this shape must have.
int ExpectedType(unsigned char shape, int split, std::int64_t k) {
    // Top tiles come first, then a block's walls in groups of split. With split 2, faces 0 to 3
    // are type 0, 4 and 5 are type 3, 6 and 7 type 4, 8 and 9 type 5, 10 and 11 type 6. This
    // follows the order in which CWPCube::Build adds its faces, so the two must change together.
    const std::int64_t tops = static_cast<std::int64_t>(split) * split;
    if (k < tops) return shape == 0 ? 0 : 2;
    if (shape == 1) return 1;
    return 3 + static_cast<int>((k - tops) / split);
}

// The inverse of TypeCode. ReadFace has already matched the type with ExpectedType, so the default
// stands for code 0 alone.
std::unique_ptr<CSquare> MakeFace(int type, double span) {
    switch (type) {
    case 1: return std::make_unique<CSideFace>(span);
    case 2: return std::make_unique<CCircularFace>();
    case 3: return std::make_unique<CSquareLeft>();
    case 4: return std::make_unique<CSquareRight>();
    case 5: return std::make_unique<CSquareFront>();
    case 6: return std::make_unique<CSquareBack>();
    default: return std::make_unique<CSquare>();
    }
}

std::string FaceReason(std::int64_t k, const char* what) { return "face " + std::to_string(k) + ": " + what; }

// One face record, checked against the face the descriptor builds at the
// same place: its grid must be that face's, unrefined or refined, and its
// heights lie between the bottom and the top. Its heights from the vertex
// records, the rest derived again.
std::unique_ptr<CSquare> ReadFace(Reader& r, const StockSharedState& shared, const CSquare& built, unsigned char shape,
                                  int split, std::int64_t k, bool wide, std::string& reason) {
    std::int32_t type = 0;
    FACE_GRID g;
    double span = 0.0, step = 0.0;
    // Each refusal uses the comma operator: the reason is stored first, then null is returned.
    if (!r.Int(type) || !ReadGrid(r, g) || !r.Double(span) || !r.Double(step))
        return reason = FaceReason(k, "the file ends inside the face header"), nullptr;
    if (type != ExpectedType(shape, split, k)) return reason = FaceReason(k, "unexpected face type"), nullptr;
    if (!GridFinite(g) || !std::isfinite(span) || !std::isfinite(step))
        return reason = FaceReason(k, "a size that is not a finite number"), nullptr;
    if (g.refined > 1) return reason = FaceReason(k, "an unknown refined flag"), nullptr;
    // The file's own flag picks which form to compare with. A face that is built refined has no
    // expected grid for a flag of 0 and is refused.
    const std::optional<FACE_GRID> expected = ExpectedGrid(built, g.refined != 0);
    if (!expected || !SameGrid(g, *expected))
        return reason = FaceReason(k, "its grid is not the one the stock descriptor gives"), nullptr;
    if (!Same(span, built.Span()) || !Same(step, built.Step()))
        return reason = FaceReason(k, "its arc is not the one the stock descriptor gives"), nullptr;
    // By now nx and nz equal those of a grid the program derives itself, so these products come
    // from a known grid and not from arbitrary numbers in the file.
    const std::int64_t v = (g.nx + std::int64_t{1}) * (g.nz + 1);
    const std::int64_t indices = std::int64_t{6} * g.nx * g.nz;
    if (g.vertexCount != v || g.indexCount != indices)
        return reason = FaceReason(k, "vertex or index count does not fit the grid"), nullptr;
    const std::int64_t need = v * kVertexBytes + indices * (wide ? 4 : 2);
    // Checked before the vectors are allocated, so a short file cannot ask for much memory. It
    // also means the reads in the two loops below cannot run out of bytes, which is why their
    // results are not tested.
    if (static_cast<std::int64_t>(r.Left()) < need) return reason = FaceReason(k, "the file ends inside the face"), nullptr;

    std::vector<float> heights(static_cast<std::size_t>(v));
    std::vector<float> xs(heights.size()), zs(heights.size());
    // Heights are floats while the top is a double, so a vertex at the top may round to slightly
    // above it.
    const double highest = expected->top + 1e-6 * std::max(1.0, expected->top);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        float f[6] = {};
        std::uint32_t colour[2] = {};
        for (float& x : f) r.Float(x);
        // The colours are read only to move past them. The normals need only be finite, since both
        // are derived again from the heights.
        for (std::uint32_t& c : colour) r.Int(c);
        for (float x : f)
            if (!std::isfinite(x)) return reason = FaceReason(k, "a vertex that is not a finite number"), nullptr;
        if (!(f[1] >= 0.0f && f[1] <= highest))
            return reason = FaceReason(k, "a vertex below the bottom or above the top"), nullptr;
        xs[i] = f[0];
        heights[i] = f[1];
        zs[i] = f[2];
    }
    for (std::int64_t i = 0; i < indices; ++i) {
        std::uint32_t index = 0;
        if (wide) {
            r.Int(index);
        } else {
            std::uint16_t narrow = 0;
            r.Int(narrow);
            index = narrow;
        }
        // The indices are checked for range and then dropped; the triangles come from the grid.
        if (index >= static_cast<std::uint64_t>(v)) return reason = FaceReason(k, "an index past the vertices"), nullptr;
    }

    std::unique_ptr<CSquare> face = MakeFace(type, span);
    // The face needs a grid and heights before ExpandTriangles can tell which cells it draws, so
    // it is assigned twice: first with the full count, then with the drawn one. A circular tile of
    // 4 by 4 cells starts at 96 / 3 = 32 triangles and ends at 22 if five cells are left out. The
    // heights are moved only the second time, as the first call must leave them in place.
    g.triangleCount = static_cast<std::int32_t>(indices / 3);
    if (!face->Assign(g, heights)) return reason = FaceReason(k, "the grid does not fit its heights"), nullptr;
    // A circular tile counts only the triangles it draws.
    g.triangleCount = static_cast<std::int32_t>(face->ExpandTriangles().size());
    face->Assign(g, std::move(heights));
    // The x and z in the file carry no information of their own, so they only have to agree with
    // the positions the grid gives.
    const std::vector<_MODEL_VERTEX> derived = face->ExpandVertices(shared);
    for (std::size_t i = 0; i < derived.size(); ++i)
        if (!(std::fabs(derived[i].x - xs[i]) <= kPositionTolerance &&
              std::fabs(derived[i].z - zs[i]) <= kPositionTolerance))
            return reason = FaceReason(k, "a vertex off its grid position"), nullptr;
    return face;
}

// The fixed head of the file: descriptor, index width, face count and the
// stock's sizes; checked on its own.
struct Head {
    WORKPIECE_INFO info;
    unsigned char width = 0;
    std::int32_t count = 0;
    // Kept in the order SerializeWorkpiece writes them; ParseWorkpiece hands them to RestoreSizes
    // by position.
    double sizes[6] = {};  // half width, half length, grown ones, cutter radius, cutter length
};

std::optional<Head> ReadHead(Reader& r, std::string& reason) {
    Head h;
    if (!ReadInfo(r, h.info) || !r.Int(h.width) || !r.Int(h.count)) return reason = "the file is too short", std::nullopt;
    for (double& s : h.sizes)
        if (!r.Double(s)) return reason = "the file is too short", std::nullopt;
    if (h.info.shape > 1) return reason = "unknown stock shape", std::nullopt;
    if (h.info.splitCount < 1) return reason = "split count below 1", std::nullopt;
    if (h.width > 1) return reason = "unknown index width", std::nullopt;
    const std::int64_t split = h.info.splitCount;
    // A block has split tiles on each of its four sides, a cylinder four quarter walls: split 3
    // gives 9 + 12 = 21 faces or 9 + 4 = 13. In 64 bits the square cannot overflow, and since
    // count is a 32-bit number, matching it also bounds the split.
    const std::int64_t expected = split * split + (h.info.shape == 0 ? 4 * split : 4);
    if (h.count != expected) return reason = "the face count does not fit the split count", std::nullopt;
    for (double s : h.sizes)
        if (!std::isfinite(s)) return reason = "a size that is not a finite number", std::nullopt;
    return h;
}

// The stock the descriptor builds, to check the file's sizes and faces
// against; null (and the reason) when the descriptor or the sizes are not
// those of a stock this program builds.
std::unique_ptr<CMachineWorkpiece> Reference(const Head& h, StockSharedState& shared, std::string& reason) {
    std::unique_ptr<CMachineWorkpiece> stock;
    if (h.info.shape == 1)
        stock = std::make_unique<CWPCyclinder>(shared);
    else
        stock = std::make_unique<CWPCube>(shared);
    // The faces are really built, not just the sizes, because ReadFace and MostBytes both compare
    // with them.
    if (!stock->Build(h.info, false)) return reason = "the stock descriptor cannot be built", nullptr;
    const double radius = h.sizes[4];
    if (!Same(h.sizes[0], stock->GetHalfWidth()) || !Same(h.sizes[1], stock->GetHalfLength()))
        return reason = "the half sizes do not fit the stock descriptor", nullptr;
    if (!(radius >= 0.0) || !(h.sizes[5] >= 0.0)) return reason = "a negative cutter size", nullptr;
    // The grown sizes take the cutter radius as a float or as a double.
    const double slack = 1e-6 * std::max(1.0, radius);
    if (!(std::fabs(h.sizes[2] - (h.sizes[0] + radius)) <= slack) ||
        !(std::fabs(h.sizes[3] - (h.sizes[1] + radius)) <= slack))
        return reason = "the grown half sizes do not fit the cutter", nullptr;
    return stock;
}

// An upper bound and not the exact size, since each face may be stored refined or not. It needs
// only the head, so it can limit a read before the faces are seen.
std::uint64_t MostBytes(const CMachineWorkpiece& reference, bool wide) {
    std::uint64_t most = kHeadBytes;
    for (const auto& face : reference.Faces()) most += MostFaceBytes(*face, wide);
    return most;
}

}  // namespace

std::string SerializeWorkpiece(const CMachineWorkpiece& stock, const StockSharedState& shared) {
    // One index width holds for the whole file, so a single large face widens the indices of all
    // of them.
    bool wide = shared.indexWidth != 0;
    for (const auto& face : stock.Faces())
        if (face->Heights().size() > kMaxSixteenBitVertices) wide = true;
    Writer w;
    WriteInfo(w, stock.GetInfo());
    w.Byte(wide ? 1 : 0);
    w.Int(static_cast<std::int32_t>(stock.Faces().size()));
    for (double v : {stock.GetHalfWidth(), stock.GetHalfLength(), stock.GetGrownHalfWidth(), stock.GetGrownHalfLength(),
                     stock.GetCutterRadius(), stock.GetCutterLength()})
        w.Double(v);
    for (const auto& face : stock.Faces()) WriteFace(w, *face, shared, wide);
    return w.Take();
}

bool WriteWorkpieceFile(const std::filesystem::path& path, const CMachineWorkpiece* stock,
                        const StockSharedState& shared, std::string& error) {
    // A null stock is written as an empty file, which counts as success. The error text is set
    // only on failure.
    const std::string bytes = stock ? SerializeWorkpiece(*stock, shared) : std::string{};
    std::error_code ec;
    if (platform::replaceFileAtomically(path, bytes, ec)) return true;
    error = ec.message();
    return false;
}

WorkpieceReadResult ParseWorkpiece(std::string_view bytes, StockSharedState& shared) {
    WorkpieceReadResult result;
    Reader r(bytes);
    std::string reason;
    const std::optional<Head> head = ReadHead(r, reason);
    if (!head) return {nullptr, 0, reason};
    const Head& h = *head;
    // Every face record takes at least its header and four vertices.
    if (static_cast<std::int64_t>(r.Left()) < h.count * static_cast<std::int64_t>(kFaceHeadBytes + 4 * kVertexBytes))
        return {nullptr, 0, "the file is too short for its faces"};
    std::unique_ptr<CMachineWorkpiece> stock = Reference(h, shared, reason);
    if (!stock) return {nullptr, 0, reason};
    if (bytes.size() > MostBytes(*stock, h.width == 1)) return {nullptr, 0, "the file is longer than its stock can be"};

    std::vector<std::unique_ptr<CSquare>> faces;
    faces.reserve(static_cast<std::size_t>(h.count));
    for (std::int64_t k = 0; k < h.count; ++k) {
        // Face k is checked against face k of the reference stock, so the order of faces in the
        // file is fixed.
        auto face = ReadFace(r, shared, *stock->Faces()[static_cast<std::size_t>(k)], h.info.shape, h.info.splitCount,
                             k, h.width == 1, reason);
        if (!face) return {nullptr, 0, reason};
        faces.push_back(std::move(face));
    }
    // The earlier length test allows for the largest form of every face, so surplus bytes behind
    // smaller ones are caught only here.
    if (r.Left() != 0) return {nullptr, 0, "bytes after the last face"};
    // The reference stock becomes the result. Its sizes and faces are replaced only after every
    // face has passed, and a failure before this point discards it whole.
    stock->RestoreSizes(h.sizes[0], h.sizes[1], h.sizes[2], h.sizes[3], h.sizes[4], h.sizes[5]);
    stock->ReplaceFaces(std::move(faces));
    result.stock = std::move(stock);
    result.indexWidth = h.width;
    return result;
}

WorkpieceReadResult ReadWorkpieceFile(const std::filesystem::path& path, StockSharedState& shared) {
    // The head bounds the file: a longer one is refused before it is read.
    const std::optional<std::string> headBytes = platform::readFileHead(path, kHeadBytes);
    if (!headBytes) return {nullptr, 0, "cannot open " + path.string()};
    Reader r(*headBytes);
    std::string reason;
    const std::optional<Head> head = ReadHead(r, reason);
    if (!head) return {nullptr, 0, reason};
    // This first stock serves only to work out the size limit, so it gets a state of its own and
    // not the caller's.
    StockSharedState scratch;
    const std::unique_ptr<CMachineWorkpiece> reference = Reference(*head, scratch, reason);
    if (!reference) return {nullptr, 0, reason};
    bool tooLarge = false;
    const std::optional<std::string> bytes =
        platform::readFileBytes(path, MostBytes(*reference, head->width == 1), tooLarge);
    if (tooLarge) return {nullptr, 0, "the file is longer than its stock can be"};
    if (!bytes) return {nullptr, 0, "cannot read " + path.string()};
    // The head is parsed again from the full contents, so the checks apply to the bytes actually
    // used even if the file changed between the two reads.
    return ParseWorkpiece(*bytes, shared);
}
