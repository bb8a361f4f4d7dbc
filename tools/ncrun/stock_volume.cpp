/*
 * Adds up the depth of cut over the height grids of the stock's top faces; faces of any other
 * layout are passed over.
 */
#include "stock_volume.h"

#include <controllor/stock_face.h>

double RemovedVolume(const CMachineWorkpiece& stock)
{
    double volume = 0.0;
    for (const auto& face : stock.Faces()) {
        const StockFaceView::Layout layout = face->Layout();
        if (layout != StockFaceView::Layout::TopGrid && layout != StockFaceView::Layout::CircularTop)
            continue;
        const FACE_GRID& g = face->Grid();
        const std::vector<float>& h = face->Heights();
        // Vertex (i, j) is at i * (nz + 1) + j, i along x.
        const std::size_t columns = static_cast<std::size_t>(g.nz) + 1;
        // Heights belong to vertices, one more than the cells each way: nx 2 and nz 3 need 3 * 4 =
        // 12. Skipping any other size keeps the corner reads in bounds.
        if (g.nx < 1 || g.nz < 1 || h.size() != (static_cast<std::size_t>(g.nx) + 1) * columns)
            continue;
        for (std::size_t i = 0; i < static_cast<std::size_t>(g.nx); ++i)
            for (std::size_t j = 0; j < static_cast<std::size_t>(g.nz); ++j) {
                const double mean = (double(h[i * columns + j]) + h[(i + 1) * columns + j] + h[i * columns + j + 1] +
                                     h[(i + 1) * columns + j + 1]) /
                                    4.0;
                // With top 0, corners 0, 0, -2, -2 and cells 2 by 2, the mean is -1 and the cell
                // adds 4.
                volume += (g.top - mean) * g.cellX * g.cellZ;
            }
    }
    return volume;
}
