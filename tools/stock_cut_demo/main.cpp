// stock_cut_demo: cuts a stock along a path of tool tips and prints
//   lowered <vertices below where they were built>
//   min <lowest height of the top>
// Exit 0 on success, 1 when the stock cannot be built or the dump not
// written, 2 on bad usage.
#include <controllor/machine_workpiece.h>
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
    if (options->stock.shape == 1)
        stock = std::make_unique<CWPCyclinder>(shared);
    else
        stock = std::make_unique<CWPCube>(shared);
    if (!stock->Build(options->stock, false)) {
        std::fprintf(stderr, "stock_cut_demo: this stock cannot be built (sizes, split count or quality)\n");
        return 1;
    }
    D3DXMATRIX toolMatrix;
    D3DXMatrixIdentity(&toolMatrix);
    stock->SetCutter(options->ball ? kBallEndMill : kEndMill, nullptr, options->diameter / 2, 50.0, &toolMatrix);
    for (const DemoTip& tip : options->path) stock->CutAt(tip.x, tip.y, tip.z);

    long lowered = 0;
    float lowest = static_cast<float>(options->stock.height);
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
    std::printf("lowered %ld\nmin %.6f\n", lowered, static_cast<double>(lowest));

    if (!options->dumpHeights.empty() && !platform::replaceFileAtomically(options->dumpHeights, DumpHeights(*stock))) {
        std::fprintf(stderr, "stock_cut_demo: cannot write %s\n", options->dumpHeights.c_str());
        return 1;
    }
    return 0;
}
