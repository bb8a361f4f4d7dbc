/*
 * Turns CPU vertex and index arrays into managed device buffers and draws from them. Meshes and
 * primitive lists both pass through upToDate, which hands back the stored buffers or replaces
 * them, and both draws end by unbinding. Setters change device state at once, so they have to come
 * before the draw they are meant for. Stock faces and texts are handed on to their own renderers.
 */
#include "machine/device_draw_sink.h"

#include <engine/machine_texts.h>
#include <engine/render_device.h>

#include <cstring>

namespace {

constexpr DWORD kMeshFvf = D3DFVF_XYZ | D3DFVF_NORMAL;
constexpr DWORD kColouredFvf = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// Works for vertex and index buffers alike. Offset and size 0 lock the whole buffer, so bytes must
// not exceed the size it was created with.
template <class T>
bool fill(T* buffer, const void* data, UINT bytes) {
    void* target = nullptr;
    if (FAILED(buffer->Lock(0, 0, &target, 0))) return false;
    std::memcpy(target, data, bytes);
    buffer->Unlock();
    return true;
}

// SetRenderState takes a DWORD but reads this state as a float's bit pattern: 1.0f must arrive as
// 0x3F800000, where a plain cast would give 1.
DWORD floatBits(float value) {
    DWORD bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

DeviceDrawSink::DeviceDrawSink(RenderDevice* device) : device_(device), stockFaces_(device) { device_->AddRef(); }

DeviceDrawSink::~DeviceDrawSink() {
    for (auto& [id, copy] : copies_) copy.release();
    device_->Release();
}

void DeviceDrawSink::ReleaseFreed() {
    // An id is tried with the stock faces first, then with the copies. One that was never drawn is
    // in neither and is passed over.
    for (std::uint64_t id : TakeReleasedModelMeshes()) {
        if (stockFaces_.Release(id)) continue;
        auto found = copies_.find(id);
        if (found == copies_.end()) continue;
        found->second.release();
        copies_.erase(found);
    }
}

DeviceDrawSink::Copy* DeviceDrawSink::upToDate(std::uint64_t id, std::uint64_t generation, const void* vertices,
                                               UINT vertexBytes, UINT vertexCount, DWORD fvf,
                                               const std::uint32_t* indices, UINT indexCount) {
    // A new id gets an empty entry here, so each failing path below erases it again and CopyCount
    // counts only copies that have buffers.
    Copy& copy = copies_[id];
    // The pointer is tested too because an empty entry has generation 0 and would otherwise match
    // a mesh at generation 0.
    if (copy.vertices && copy.generation == generation) return &copy;
    // Old buffers go before the new data is checked, so a failed refresh draws nothing rather than
    // the outdated shape.
    copy.release();
    // An index past the vertices would make the device read foreign memory.
    for (UINT i = 0; i < indexCount; ++i) {
        // With 4 vertices, index 3 passes and index 4 refuses the whole mesh. The scan runs only
        // on upload, not at each draw.
        if (indices[i] >= vertexCount) {
            copies_.erase(id);
            return nullptr;
        }
    }
    const UINT indexBytes = indexCount * sizeof(std::uint32_t);
    // The order of the tests matters: no buffer is asked for with zero bytes, and fill runs only
    // on one that was created.
    bool made = vertexBytes > 0 && SUCCEEDED(device_->CreateVertexBuffer(vertexBytes, D3DUSAGE_WRITEONLY, fvf,
                                                                         D3DPOOL_MANAGED, &copy.vertices)) &&
                fill(copy.vertices, vertices, vertexBytes);
    // Primitive lists pass no indices and keep a null index buffer.
    if (made && indexCount > 0) {
        made = SUCCEEDED(device_->CreateIndexBuffer(indexBytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX32, D3DPOOL_MANAGED,
                                                    &copy.indices)) &&
               fill(copy.indices, indices, indexBytes);
    }
    if (!made) {
        copy.release();
        copies_.erase(id);
        return nullptr;
    }
    // Stamped only once both buffers hold their data, so a matching generation means a complete
    // copy.
    copy.generation = generation;
    copy.vertexCount = vertexCount;
    copy.indexCount = indexCount;
    ++uploads_;
    return &copy;
}

void DeviceDrawSink::setWorld(const D3DXMATRIX& world) { device_->SetTransform(D3DTS_WORLD, &world); }
void DeviceDrawSink::setMaterial(const D3DMATERIAL9& material) { device_->SetMaterial(&material); }
void DeviceDrawSink::setCull(D3DCULL mode) { device_->SetRenderState(D3DRS_CULLMODE, mode); }
void DeviceDrawSink::setLighting(bool on) { device_->SetRenderState(D3DRS_LIGHTING, on ? TRUE : FALSE); }
void DeviceDrawSink::setZEnable(bool on) { device_->SetRenderState(D3DRS_ZENABLE, on ? TRUE : FALSE); }
void DeviceDrawSink::setPointSize(float size) { device_->SetRenderState(D3DRS_POINTSIZE, floatBits(size)); }

void DeviceDrawSink::drawMesh(const ModelMesh& mesh, bool useOwnMaterial) {
    if (mesh.empty()) return;
    const auto vertexCount = static_cast<UINT>(mesh.vertices.size());
    const auto indexCount = static_cast<UINT>(mesh.indices.size());
    Copy* copy = upToDate(mesh.id(), mesh.generation(), mesh.vertices.data(), vertexCount * sizeof(ModelVertex),
                          vertexCount, kMeshFvf, mesh.indices.data(), indexCount);
    if (!copy) return;
    // Otherwise the material last set on the device stays in force, which lets a caller colour the
    // mesh through setMaterial.
    if (useOwnMaterial) device_->SetMaterial(&mesh.material);
    device_->SetFVF(kMeshFvf);
    device_->SetStreamSource(0, copy->vertices, 0, sizeof(ModelVertex));
    device_->SetIndices(copy->indices);
    // Division drops an incomplete triangle: 8 indices draw 2 triangles and the last two are
    // ignored.
    device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, copy->vertexCount, 0, copy->indexCount / 3);
    unbind();
}

void DeviceDrawSink::drawPrimitives(const ModelPrimitives& list, UINT firstVertex, UINT primitiveCount) {
    if (list.vertices.empty() || primitiveCount == 0) return;
    // Say 10 vertices with firstVertex 6: one triangle of a triangle list needs 3 of the 4 left
    // and is drawn, two need 6 and are refused. Testing firstVertex first keeps the unsigned
    // subtraction from wrapping.
    const auto vertexCount = static_cast<UINT>(list.vertices.size());
    // A draw reaching past the list's end would read foreign memory on the GPU.
    if (firstVertex >= vertexCount ||
        VerticesForPrimitives(list.type, primitiveCount) > vertexCount - firstVertex)
        return;
    Copy* copy = upToDate(list.id(), list.generation(), list.vertices.data(), vertexCount * sizeof(ColouredVertex),
                          vertexCount, kColouredFvf, nullptr, 0);
    if (!copy) return;
    device_->SetFVF(kColouredFvf);
    device_->SetStreamSource(0, copy->vertices, 0, sizeof(ColouredVertex));
    device_->DrawPrimitive(list.type, firstVertex, primitiveCount);
    unbind();
}

void DeviceDrawSink::drawStockFace(const StockFaceView& face) { stockFaces_.Draw(face); }

// A buffer left bound would keep its device copy alive after the mesh is gone.
void DeviceDrawSink::unbind() {
    device_->SetStreamSource(0, nullptr, 0, 0);
    device_->SetIndices(nullptr);
}

void DeviceDrawSink::drawTextMesh(CMachineTexts& texts) { texts.DrawMeshText(); }

void DeviceDrawSink::drawTextLine(CMachineTexts& texts, std::wstring_view text, const RECT& rect, DWORD format,
                                  D3DCOLOR colour) {
    // The view need not end in a zero, so it is copied into the member string, whose storage is
    // kept from line to line.
    line_.assign(text);
    texts.DrawTextLine(line_.c_str(), rect, format, colour);
}
