/*
 * Draws stock faces from buffers that it keeps on the device between frames. Draw rejects a view
 * whose heights do not fit, then has the copy brought up to date by a whole upload or by rewriting
 * some rows, and finally issues the draw calls. When an upload or a rewrite fails, the copy is
 * dropped and the face is skipped for that call, so the next Draw starts again from a whole
 * upload. The render states and material changed on the way are put back afterwards.
 */
#include "machine/stock_face_renderer.h"

#include "machine/stock_face_geometry.h"

#include <engine/render_device.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A D3DCOLOR holds alpha in its top byte, then red, green and blue, while the float form ends with
// alpha. 0xFF804000 becomes about 0.5, 0.25, 0 and 1.
D3DCOLORVALUE ColourValue(D3DCOLOR colour) {
    return {((colour >> 16) & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, (colour & 0xFF) / 255.0f,
            ((colour >> 24) & 0xFF) / 255.0f};
}

}  // namespace

StockFaceRenderer::StockFaceRenderer(RenderDevice* device) : device_(device) {}

StockFaceRenderer::~StockFaceRenderer() {
    for (auto& [id, copy] : copies_) copy.release();
}

bool StockFaceRenderer::Release(std::uint64_t id) {
    auto found = copies_.find(id);
    if (found == copies_.end()) return false;
    found->second.release();
    copies_.erase(found);
    return true;
}

bool StockFaceRenderer::writeRows(const StockFaceView& face, Copy& copy, int rowBegin, int rowEnd) {
    // Must match the vertices per row that VertexMaker::Rows writes, or the locked range and the
    // written data would differ.
    const int perRow = stock_face::IsWall(face) ? 2 : face.nz + 1;
    // In bytes: with nz = 3 and 28-byte vertices, rows 2 to 4 start at 2 * 4 * 28 = 224 and take
    // 224 bytes. Callers pass a range that is not empty, since Direct3D takes offset 0 with size 0
    // to mean the whole buffer.
    const UINT offset = static_cast<UINT>(rowBegin) * perRow * sizeof(stock_face::Vertex);
    const UINT bytes = static_cast<UINT>(rowEnd - rowBegin) * perRow * sizeof(stock_face::Vertex);
    void* target = nullptr;
    if (FAILED(copy.vertices->Lock(offset, bytes, &target, 0))) return false;
    stock_face::VertexMaker(face).Rows(rowBegin, rowEnd, static_cast<stock_face::Vertex*>(target));
    copy.vertices->Unlock();
    rowsWritten_ += static_cast<std::uint64_t>(rowEnd - rowBegin);
    return true;
}

// Fills a copy whose old buffers have already been released. On failure it may leave the copy half
// made, and upToDate then removes it.
bool StockFaceRenderer::upload(const StockFaceView& face, Copy& copy) {
    const std::vector<std::uint32_t> indices = stock_face::Triangles(face);
    const auto vertexCount = static_cast<UINT>(face.heightCount);
    const auto indexBytes = static_cast<UINT>(indices.size() * sizeof(std::uint32_t));
    if (FAILED(device_->CreateVertexBuffer(vertexCount * sizeof(stock_face::Vertex), D3DUSAGE_WRITEONLY,
                                           stock_face::kVertexFvf, D3DPOOL_MANAGED, &copy.vertices)))
        return false;
    // A circular top may have no drawn cell, and an index buffer of zero bytes cannot be created.
    // The copy is then kept with an index count of 0, which Draw skips.
    if (!indices.empty()) {
        void* target = nullptr;
        if (FAILED(device_->CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX32, D3DPOOL_MANAGED,
                                              &copy.indices)) ||
            FAILED(copy.indices->Lock(0, 0, &target, 0)))
            return false;
        std::memcpy(target, indices.data(), indexBytes);
        copy.indices->Unlock();
    }
    if (!writeRows(face, copy, 0, stock_face::RowCount(face))) return false;
    // Recorded after the writes have succeeded, so the generation matches just a complete copy.
    copy.generation = face.generation;
    copy.vertexCount = vertexCount;
    copy.indexCount = static_cast<UINT>(indices.size());
    ++uploads_;
    return true;
}

StockFaceRenderer::Copy* StockFaceRenderer::upToDate(const StockFaceView& face) {
    auto found = copies_.find(face.id);
    if (found != copies_.end() && found->second.generation == face.generation) {
        Copy& copy = found->second;
        const int rows = stock_face::RowCount(face);
        // A height row moves its own vertices and the normals and colours of its neighbours.
        const int begin = std::clamp(face.dirtyRowBegin - 1, 0, rows);
        // The end is exclusive: dirty rows 4 to 6 of 10 are widened to 3 to 7, which writes rows
        // 3, 4, 5 and 6.
        const int end = std::clamp(face.dirtyRowEnd + 1, 0, rows);
        // The unwidened range is tested too, because an empty one such as 0 to 0 would widen to 0
        // to 1 and write a row for nothing.
        if (face.dirtyRowEnd > face.dirtyRowBegin && begin < end && !writeRows(face, copy, begin, end)) {
            // The failed rows would stay out of date under a matching generation, so the copy goes
            // and the next call uploads the face whole.
            Release(face.id);
            return nullptr;
        }
        return &copy;
    }
    // The upload stores new buffer pointers over the old ones, so the old buffers have to be
    // released first.
    if (found != copies_.end()) found->second.release();
    Copy& copy = copies_[face.id];
    if (!upload(face, copy)) {
        Release(face.id);
        return nullptr;
    }
    return &copy;
}

void StockFaceRenderer::Draw(const StockFaceView& face) {
    if (!stock_face::Consistent(face)) return;
    const Copy* copy = upToDate(face);
    if (!copy || copy->indexCount == 0) return;
    // The vertex colour is the diffuse colour; everything else comes from the material.
    DWORD specularSource = 0;
    // Kept so that the state found here can be put back at the end.
    device_->GetRenderState(D3DRS_SPECULARMATERIALSOURCE, &specularSource);
    device_->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
    device_->SetFVF(stock_face::kVertexFvf);
    device_->SetStreamSource(0, copy->vertices, 0, sizeof(stock_face::Vertex));
    device_->SetIndices(copy->indices);
    device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, copy->vertexCount, 0, copy->indexCount / 3);
    // Has to run while the stream and index buffer are still bound, since drawHighlight binds none
    // itself.
    if (face.highlightTriangles && face.highlightCount > 0) drawHighlight(face, *copy);
    device_->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, specularSource);
    // Unbinding drops the device's hold on the buffers, which this class may release before the
    // next draw.
    device_->SetStreamSource(0, nullptr, 0, 0);
    device_->SetIndices(nullptr);
}

// The listed triangles once more in the highlight colour, runs of consecutive
// numbers in one draw; the material and colour source are restored after.
void StockFaceRenderer::drawHighlight(const StockFaceView& face, const Copy& copy) {
    D3DMATERIAL9 material{};
    device_->GetMaterial(&material);
    DWORD colourVertex = TRUE;
    device_->GetRenderState(D3DRS_COLORVERTEX, &colourVertex);
    D3DMATERIAL9 highlight = material;
    highlight.Diffuse = ColourValue(face.highlight);
    device_->SetMaterial(&highlight);
    // With vertex colours off, lighting takes the diffuse colour from the material set above, not
    // from the vertices.
    device_->SetRenderState(D3DRS_COLORVERTEX, FALSE);
    const UINT triangles = copy.indexCount / 3;
    // The list 4, 5, 6, 9 gives two draws: three triangles from 4 and one from 9. An unsorted list
    // still works but falls into more runs.
    for (std::size_t k = 0; k < face.highlightCount;) {
        const std::uint32_t first = face.highlightTriangles[k];
        std::uint32_t count = 1;
        ++k;
        while (k < face.highlightCount && face.highlightTriangles[k] == first + count) ++count, ++k;
        // Numbers past the face's last triangle are not drawn. With 10 triangles, the run 8, 9,
        // 10, 11 is cut to two and a run starting at 10 is skipped.
        if (first >= triangles) continue;
        count = std::min<std::uint32_t>(count, triangles - first);
        device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, copy.vertexCount, first * 3, count);
    }
    device_->SetRenderState(D3DRS_COLORVERTEX, colourVertex);
    device_->SetMaterial(&material);
}
