/*
 * Creation stores its arguments before checking them, and onResetDevice later works from those
 * stored values alone. Vertex ranges are scaled to bytes with the size derived from the format,
 * while index ranges arrive in bytes already. Stream binds the vertices and their format but no
 * indices; RenderIndexed binds those itself just before it draws.
 */
#include <engine/vertex_buffer.h>

CModelVertextBuf::CModelVertextBuf() = default;

CModelVertextBuf::~CModelVertextBuf() { onLostDevice(); }

bool CModelVertextBuf::CreateVB(RenderDevice* device, DWORD vertexCount, DWORD fvf, DWORD usage, D3DPOOL pool) {
    m_pDevice = device;
    m_vertexCount = vertexCount;
    m_fvf = fvf;
    m_usage = usage;
    m_pool = pool;
    m_vertexSize = D3DXGetFVFVertexSize(fvf);
    if (!device || vertexCount == 0 || m_vertexSize == 0) return false;
    // The old buffer's reference has to go first, because the creation below overwrites the
    // pointer.
    if (m_pVB) {
        m_pVB->Release();
        m_pVB = nullptr;
    }
    // A position and normal take 24 bytes, so 100 such vertices ask for 2400 bytes.
    return device->CreateVertexBuffer(vertexCount * m_vertexSize, usage, fvf, pool, &m_pVB) == S_OK;
}

bool CModelVertextBuf::CreateIB(RenderDevice* device, DWORD indexCount, bool use32, DWORD usage, D3DPOOL pool) {
    m_indexCount = indexCount;
    m_use32 = use32;
    m_indexUsage = usage;
    m_indexPool = pool;
    // An index buffer made first takes the device it is given.
    if (!m_pDevice) m_pDevice = device;
    if (!m_pDevice || indexCount == 0) return false;
    if (m_pIB) {
        m_pIB->Release();
        m_pIB = nullptr;
    }
    // 36 indices take 72 bytes at 16 bits each and 144 at 32 bits.
    return m_pDevice->CreateIndexBuffer(indexCount * (use32 ? 4 : 2), usage, use32 ? D3DFMT_INDEX32 : D3DFMT_INDEX16,
                                        pool, &m_pIB) == S_OK;
}

bool CModelVertextBuf::LockVB(UINT firstVertex, UINT vertexCount, void** data, DWORD flags) {
    if (!m_pVB) return false;
    // Direct3D accepts the discard and no-overwrite flags on dynamic buffers only.
    const DWORD passed = (m_usage & D3DUSAGE_DYNAMIC) ? flags : 0;
    return m_pVB->Lock(firstVertex * m_vertexSize, vertexCount * m_vertexSize, data, passed) == S_OK;
}

void CModelVertextBuf::UnlockVB() {
    if (m_pVB) m_pVB->Unlock();
}

bool CModelVertextBuf::LockIB(UINT offsetBytes, UINT sizeBytes, void** data, DWORD flags) {
    if (!m_pIB) return false;
    const DWORD passed = (m_indexUsage & D3DUSAGE_DYNAMIC) ? flags : 0;
    return m_pIB->Lock(offsetBytes, sizeBytes, data, passed) == S_OK;
}

void CModelVertextBuf::UnlockIB() {
    if (m_pIB) m_pIB->Unlock();
}

void CModelVertextBuf::Stream(RenderDevice* device) {
    if (!device) return;
    device->SetStreamSource(0, m_pVB, 0, m_vertexSize);
    device->SetFVF(m_fvf);
}

bool CModelVertextBuf::Render(RenderDevice* device, DWORD startVertex, DWORD primitiveCount, DWORD primitiveType) {
    if (device) device->DrawPrimitive(static_cast<D3DPRIMITIVETYPE>(primitiveType), startVertex, primitiveCount);
    return true;
}

bool CModelVertextBuf::RenderIndexed(RenderDevice* device, DWORD vertexCount, DWORD startIndex, DWORD primitiveCount,
                                     DWORD primitiveType) {
    if (!device) return false;
    device->SetIndices(m_pIB);
    return device->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(primitiveType), 0, 0, vertexCount, startIndex,
                                        primitiveCount) == S_OK;
}

void CModelVertextBuf::onLostDevice() {
    if (m_pVB) m_pVB->Release();
    if (m_pIB) m_pIB->Release();
    // Cleared pointers make a second call harmless, such as the destructor's after ShutDown, and
    // tell onResetDevice what to create.
    m_pVB = nullptr;
    m_pIB = nullptr;
}

void CModelVertextBuf::onResetDevice() {
    if (!m_pDevice) return;
    // A buffer that still exists is kept with its contents, and a count of 0 means none was asked
    // for. If the vertex buffer fails, the index buffer is not attempted.
    if (!m_pVB && m_vertexCount > 0) {
        if (m_pDevice->CreateVertexBuffer(m_vertexCount * m_vertexSize, m_usage, m_fvf, m_pool, &m_pVB) != S_OK) return;
    }
    if (!m_pIB && m_indexCount > 0) {
        m_pDevice->CreateIndexBuffer(m_indexCount * (m_use32 ? 4 : 2), m_indexUsage,
                                     m_use32 ? D3DFMT_INDEX32 : D3DFMT_INDEX16, m_indexPool, &m_pIB);
    }
}
