// A workpiece file as the controller reads it: an accepted file gives a built
// stock whose faces fit their grids and which writes back to a file that
// reads again.
#include <controllor/workpiece_file.h>

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StockSharedState shared;
    const WorkpieceReadResult read =
        ParseWorkpiece(std::string_view(reinterpret_cast<const char*>(data), size), shared);
    if (!read.stock) {
        if (read.reason.empty()) std::abort();
        return 0;
    }
    if (!read.stock->IsBuilt() || read.indexWidth > 1) std::abort();
    for (const auto& face : read.stock->Faces()) {
        const FACE_GRID& g = face->Grid();
        if (face->Heights().size() != static_cast<std::size_t>(g.vertexCount)) std::abort();
        for (const CFace& t : face->ExpandTriangles())
            if (t.a >= face->Heights().size() || t.b >= face->Heights().size() || t.c >= face->Heights().size())
                std::abort();
    }
    shared.indexWidth = read.indexWidth;
    StockSharedState again;
    if (!ParseWorkpiece(SerializeWorkpiece(*read.stock, shared), again).stock) std::abort();
    return 0;
}
