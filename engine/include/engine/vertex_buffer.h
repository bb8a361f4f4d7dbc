#pragma once
// CModelVertextBuf: one vertex buffer and one index buffer with what it takes
// to create them again after a device reset (onLostDevice releases both,
// onResetDevice re-creates them empty; the owner writes them again). Callers
// bind the buffers with Stream before Render or RenderIndexed. Used under the
// engine mutex; no lock of its own.
#include <engine/engine_api.h>
#include <engine/render_device.h>

class ENGINE_API CModelVertextBuf {
public:
    CModelVertextBuf();
    ~CModelVertextBuf();
    CModelVertextBuf(const CModelVertextBuf&) = delete;
    CModelVertextBuf& operator=(const CModelVertextBuf&) = delete;

    // False, nothing created, for no device, no vertices, a format of size 0
    // or a failed creation.
    bool CreateVB(RenderDevice* device, DWORD vertexCount, DWORD fvf, DWORD usage, D3DPOOL pool);
    // Uses the device CreateVB remembered, else the one given here.
    bool CreateIB(RenderDevice* device, DWORD indexCount, bool use32, DWORD usage, D3DPOOL pool);
    // Flags reach the buffer only when it is dynamic.
    bool LockVB(UINT firstVertex, UINT vertexCount, void** data, DWORD flags);
    void UnlockVB();
    // Byte range; 0 and 0 lock the whole buffer.
    bool LockIB(UINT offsetBytes, UINT sizeBytes, void** data, DWORD flags);
    void UnlockIB();
    void Stream(RenderDevice* device);
    bool Render(RenderDevice* device, DWORD startVertex, DWORD primitiveCount, DWORD primitiveType);
    bool RenderIndexed(RenderDevice* device, DWORD vertexCount, DWORD startIndex, DWORD primitiveCount,
                       DWORD primitiveType);
    void onLostDevice();
    void ShutDown() { onLostDevice(); }
    void onResetDevice();
    void SetDevice(RenderDevice* device) { m_pDevice = device; }

    VertexBuffer* GetVB() const { return m_pVB; }
    IndexBuffer* GetIB() const { return m_pIB; }

private:
    RenderDevice* m_pDevice = nullptr;
    VertexBuffer* m_pVB = nullptr;
    IndexBuffer* m_pIB = nullptr;
    DWORD m_vertexCount = 0;
    DWORD m_indexCount = 0;
    DWORD m_vertexSize = 0;
    DWORD m_fvf = 0;
    DWORD m_usage = 0;
    DWORD m_indexUsage = 0;
    D3DPOOL m_pool = D3DPOOL_MANAGED;
    D3DPOOL m_indexPool = D3DPOOL_MANAGED;
    bool m_use32 = false;
};
