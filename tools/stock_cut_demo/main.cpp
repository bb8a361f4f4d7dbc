// stock_cut_demo: builds a stock or reads one from a .wp file, cuts it along
// a path of tool tips and prints
//   lowered <vertices below where they were built>
//   min <lowest height of the top>
//   faces <number of faces>
// Exit 0 on success, 1 when the stock cannot be built or read (a refused file
// prints "rejected: <reason>") or a file not written, 2 on bad usage.
#include <controllor/machine_workpiece.h>
#include <controllor/workpiece_file.h>
#include <engine/d3dx_math.h>
#include <platform/paths.h>

#include "demo_options.h"
#include "height_dump.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr unsigned char kEndMill = 14;
constexpr unsigned char kBallEndMill = 16;

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = ParseDemoOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "stock_cut_demo: %s\n%s", error.c_str(), kDemoUsage);
        return 2;
    }

    StockSharedState shared;
    std::unique_ptr<CMachineWorkpiece> stock;
    if (!options->read.empty()) {
        WorkpieceReadResult read = ReadWorkpieceFile(options->read, shared);
        if (!read.stock) {
            std::printf("rejected: %s\n", read.reason.c_str());
            return 1;
        }
        stock = std::move(read.stock);
        shared.indexWidth = read.indexWidth;
    } else {
        if (options->stock.shape == 1)
            stock = std::make_unique<CWPCyclinder>(shared);
        else
            stock = std::make_unique<CWPCube>(shared);
        if (!stock->Build(options->stock, false)) {
            std::fprintf(stderr, "stock_cut_demo: this stock cannot be built (sizes, split count or quality)\n");
            return 1;
        }
    }
    if (!options->path.empty()) {
        D3DXMATRIX toolMatrix;
        D3DXMatrixIdentity(&toolMatrix);
        stock->SetCutter(options->ball ? kBallEndMill : kEndMill, nullptr, options->diameter / 2, 50.0, &toolMatrix);
        for (const DemoTip& tip : options->path) stock->CutAt(tip.x, tip.y, tip.z);
    }

    long lowered = 0;
    float lowest = static_cast<float>(stock->GetHeight());
    for (const auto& face : stock->Faces()) {
        const float top = static_cast<float>(face->Grid().top);
        const auto& heights = face->Heights();
        for (std::size_t k = 0; k < heights.size(); ++k) {
            // Wall bottoms (odd vertices) stand at 0 from the start.
            const float built = face->Kind() == 1 && k % 2 == 1 ? 0.0f : top;
            if (heights[k] < built) ++lowered;
            if (face->Kind() == 0 && heights[k] < lowest) lowest = heights[k];
        }
    }
    std::printf("lowered %ld\nmin %.6f\nfaces %zu\n", lowered, static_cast<double>(lowest), stock->Faces().size());

    if (!options->dumpHeights.empty() && !platform::replaceFileAtomically(options->dumpHeights, DumpHeights(*stock))) {
        std::fprintf(stderr, "stock_cut_demo: cannot write %s\n", options->dumpHeights.c_str());
        return 1;
    }
    std::string writeError;
    if (!options->write.empty() && !WriteWorkpieceFile(options->write, stock.get(), shared, writeError)) {
        std::fprintf(stderr, "stock_cut_demo: cannot write %s: %s\n", options->write.c_str(), writeError.c_str());
        return 1;
    }
    return 0;
}
