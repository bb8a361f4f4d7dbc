#pragma once
// The draw sink of the redraw thread: draws the host's CPU meshes and
// primitive lists through the render device. Each mesh or list keeps one
// device copy, keyed by its identity, made again only when its generation
// changed; the stock's faces keep theirs in a StockFaceRenderer. The copies
// of destroyed meshes and faces are released by ReleaseFreed, which the
// machine model calls once per frame.
#include "machine/device_copy.h"
#include "machine/stock_face_renderer.h"

#include <engine/draw_sink.h>

#include <cstdint>
#include <string>
#include <unordered_map>

class RenderDevice;

class DeviceDrawSink final : public DrawSink {
public:
    explicit DeviceDrawSink(RenderDevice* device);
    ~DeviceDrawSink() override;
    DeviceDrawSink(const DeviceDrawSink&) = delete;
    DeviceDrawSink& operator=(const DeviceDrawSink&) = delete;

    void setWorld(const D3DXMATRIX& world) override;
    void setMaterial(const D3DMATERIAL9& material) override;
    void setCull(D3DCULL mode) override;
    void setLighting(bool on) override;
    void setZEnable(bool on) override;
    void setPointSize(float size) override;
    void drawMesh(const ModelMesh& mesh, bool useOwnMaterial = true) override;
    void drawPrimitives(const ModelPrimitives& list, UINT firstVertex, UINT primitiveCount) override;
    void drawStockFace(const StockFaceView& face) override;
    void drawTextMesh(CMachineTexts& texts) override;
    void drawTextLine(CMachineTexts& texts, std::wstring_view text, const RECT& rect, DWORD format,
                      D3DCOLOR colour) override;

    // Releases the device copies of the meshes, lists and stock faces destroyed since the last call.
    void ReleaseFreed();
    // Device copies held, and how many uploads were made (for tests).
    std::size_t CopyCount() const { return copies_.size(); }
    std::uint64_t UploadCount() const { return uploads_; }
    const StockFaceRenderer& StockFaces() const { return stockFaces_; }

private:
    using Copy = DeviceCopy;
    // The copy of identity id, uploaded again when generation differs; null when it cannot be made.
    Copy* upToDate(std::uint64_t id, std::uint64_t generation, const void* vertices, UINT vertexBytes,
                   UINT vertexCount, DWORD fvf, const std::uint32_t* indices, UINT indexCount);
    void unbind();

    RenderDevice* device_;  // holds a reference
    StockFaceRenderer stockFaces_;
    std::unordered_map<std::uint64_t, Copy> copies_;
    std::wstring line_;  // reused: texts take a terminated string
    std::uint64_t uploads_ = 0;
};
