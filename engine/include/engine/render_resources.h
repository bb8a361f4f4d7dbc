#pragma once
// The device's resources: vertex and index buffers, textures and vertex
// declarations. Each holds its CPU copy; a device uploads it before the draw
// that uses it and compares Version() to notice changes, so any thread may
// create, lock, fill and release a resource under the engine mutex while only
// the render thread touches GPU objects.
//
// Reference counted: creation hands out one reference, the device adds one
// while the resource is bound; the last Release deletes the object and tells
// the device, which frees its GPU copy at its next frame. Locks are not
// counted across threads: callers lock, fill and unlock under the engine mutex.
#include <engine/engine_api.h>
#include <engine/render_types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::device {
class ReleaseQueue;
}

class ENGINE_API DeviceResource {
public:
    DeviceResource(const DeviceResource&) = delete;
    DeviceResource& operator=(const DeviceResource&) = delete;

    ULONG AddRef();
    ULONG Release();

    // Unique for the life of the process: devices key their GPU copies by it.
    std::uint64_t Id() const { return id_; }
    // Grows with every change of the CPU copy.
    std::uint64_t Version() const { return version_.load(std::memory_order_acquire); }
    D3DPOOL Pool() const { return pool_; }
    DWORD Usage() const { return usage_; }

protected:
    DeviceResource(std::shared_ptr<engine::device::ReleaseQueue> queue, DWORD usage, D3DPOOL pool);
    virtual ~DeviceResource();
    void markChanged() { version_.fetch_add(1, std::memory_order_acq_rel); }

private:
    std::shared_ptr<engine::device::ReleaseQueue> queue_;
    const std::uint64_t id_;
    const DWORD usage_;
    const D3DPOOL pool_;
    std::atomic<ULONG> references_{1};
    std::atomic<std::uint64_t> version_{1};
};

// A byte buffer locked by byte ranges; the common part of vertex and index buffers.
class ENGINE_API BufferResource : public DeviceResource {
public:
    // offset and size in bytes; size 0 with offset 0 locks the whole buffer.
    // D3DERR_INVALIDCALL for a range outside the buffer or a null out.
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT Unlock();

    UINT SizeInBytes() const { return static_cast<UINT>(bytes_.size()); }
    const unsigned char* Data() const { return bytes_.data(); }

protected:
    BufferResource(std::shared_ptr<engine::device::ReleaseQueue> queue, UINT bytes, DWORD usage, D3DPOOL pool);

private:
    std::vector<unsigned char> bytes_;
    int lockDepth_ = 0;
    bool writing_ = false;
};

class ENGINE_API VertexBuffer final : public BufferResource {
public:
    VertexBuffer(std::shared_ptr<engine::device::ReleaseQueue> queue, UINT bytes, DWORD usage, DWORD fvf,
                 D3DPOOL pool);
    DWORD FVF() const { return fvf_; }

private:
    const DWORD fvf_;
};

class ENGINE_API IndexBuffer final : public BufferResource {
public:
    IndexBuffer(std::shared_ptr<engine::device::ReleaseQueue> queue, UINT bytes, DWORD usage, D3DFORMAT format,
                D3DPOOL pool);
    D3DFORMAT Format() const { return format_; }
    UINT IndexSize() const { return format_ == D3DFMT_INDEX32 ? 4 : 2; }

private:
    const D3DFORMAT format_;
};

// A 2D texture of 32-bit texels (A8R8G8B8 or X8R8G8B8), rows top first.
// Only the top level is kept; further levels are derived by the device.
class ENGINE_API Texture final : public DeviceResource {
public:
    Texture(std::shared_ptr<engine::device::ReleaseQueue> queue, UINT width, UINT height, UINT levels, DWORD usage,
            D3DFORMAT format, D3DPOOL pool);

    // Level 0 only; rect null locks the whole level.
    HRESULT LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags);
    HRESULT UnlockRect(UINT level);
    HRESULT GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const;
    DWORD GetLevelCount() const { return levels_; }

    UINT Width() const { return width_; }
    UINT Height() const { return height_; }
    D3DFORMAT Format() const { return format_; }
    const std::uint32_t* Texels() const { return texels_.data(); }

private:
    const UINT width_;
    const UINT height_;
    const UINT levels_;
    const D3DFORMAT format_;
    std::vector<std::uint32_t> texels_;
    int lockDepth_ = 0;
    bool writing_ = false;
};

// A vertex layout given element by element, for one stream.
class ENGINE_API VertexDeclaration final : public DeviceResource {
public:
    VertexDeclaration(std::shared_ptr<engine::device::ReleaseQueue> queue, std::vector<D3DVERTEXELEMENT9> elements);
    // Without the end marker.
    const std::vector<D3DVERTEXELEMENT9>& Elements() const { return elements_; }

private:
    const std::vector<D3DVERTEXELEMENT9> elements_;
};
