#pragma once
// The device copies of the stock's faces. Each face keeps one vertex buffer
// (shared vertices: position, normal, colour) and one 32-bit index buffer in
// the face's draw order, keyed by the face's identity. A new generation
// makes both again; otherwise only the vertex rows that the dirty height
// rows reach (their neighbours' normals and colours too) are computed and
// written. Runs on the redraw thread under the engine mutex.
#include "machine/device_copy.h"

#include <engine/stock_face_view.h>

#include <cstdint>
#include <unordered_map>

class RenderDevice;

class StockFaceRenderer {
public:
    explicit StockFaceRenderer(RenderDevice* device);  // not held: the owner holds the device
    ~StockFaceRenderer();
    StockFaceRenderer(const StockFaceRenderer&) = delete;
    StockFaceRenderer& operator=(const StockFaceRenderer&) = delete;

    void Draw(const StockFaceView& face);
    // Frees the copy of a destroyed face; false when there was none.
    bool Release(std::uint64_t id);

    // Copies held, whole uploads made and vertex rows written since (for tests).
    std::size_t CopyCount() const { return copies_.size(); }
    std::uint64_t UploadCount() const { return uploads_; }
    std::uint64_t RowsWritten() const { return rowsWritten_; }
    const VertexBuffer* VerticesOf(std::uint64_t id) const {
        auto found = copies_.find(id);
        return found == copies_.end() ? nullptr : found->second.vertices;
    }

private:
    using Copy = DeviceCopy;
    Copy* upToDate(const StockFaceView& face);
    bool upload(const StockFaceView& face, Copy& copy);
    bool writeRows(const StockFaceView& face, Copy& copy, int rowBegin, int rowEnd);
    void drawHighlight(const StockFaceView& face, const Copy& copy);

    RenderDevice* device_;
    std::unordered_map<std::uint64_t, Copy> copies_;
    std::uint64_t uploads_ = 0;
    std::uint64_t rowsWritten_ = 0;
};
