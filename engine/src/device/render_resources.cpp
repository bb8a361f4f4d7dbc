/*
 * Keeps the CPU-side contents of reference-counted device resources and runs the lock protocol for
 * editing them. A lock hands out a pointer into the resource's own memory; when the outermost lock
 * is undone, markChanged() is called if any lock of that nest allowed writing. When the last
 * reference goes, the destructor pushes the resource's id onto the release queue it was built
 * with.
 */
#include <engine/render_resources.h>

#include <engine/mesh.h>

#include "device/release_queue.h"

#include <algorithm>
#include <cstring>

namespace {
// Starts at 1, so counting does not begin with id 0; the atomic increment gives concurrent
// constructors different ids.
std::atomic<std::uint64_t> nextResourceId{1};
}

DeviceResource::DeviceResource(std::shared_ptr<engine::device::ReleaseQueue> queue, DWORD usage, D3DPOOL pool)
    : queue_(std::move(queue)), id_(nextResourceId.fetch_add(1)), usage_(usage), pool_(pool) {}

DeviceResource::~DeviceResource() {
    if (queue_) queue_->push(id_);
}

ULONG DeviceResource::AddRef() { return references_.fetch_add(1, std::memory_order_relaxed) + 1; }

ULONG DeviceResource::Release() {
    // The acquire-release order makes writes by threads that released earlier visible to the one
    // that deletes. The result sits in a local because no member may be touched after the delete.
    const ULONG left = references_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left == 0) delete this;
    return left;
}

BufferResource::BufferResource(std::shared_ptr<engine::device::ReleaseQueue> queue, UINT bytes, DWORD usage,
                               D3DPOOL pool)
    : DeviceResource(std::move(queue), usage, pool), bytes_(bytes) {}

HRESULT BufferResource::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    if (!data) return D3DERR_INVALIDCALL;
    if (offset == 0 && size == 0) size = SizeInBytes();
    // Checking offset first keeps the subtraction from wrapping, and subtracting avoids overflow
    // in offset + size. For 100 bytes, offset 90 with size 20 fails because 20 > 10.
    if (offset > SizeInBytes() || size > SizeInBytes() - offset) return D3DERR_INVALIDCALL;
    *data = bytes_.data() + offset;
    ++lockDepth_;
    // One writable lock marks the whole nest; a read-only lock taken after it doesn't clear the
    // mark.
    if (!(flags & D3DLOCK_READONLY)) writing_ = true;
    return S_OK;
}

HRESULT BufferResource::Unlock() {
    if (lockDepth_ == 0) return D3DERR_INVALIDCALL;
    if (--lockDepth_ == 0 && writing_) {
        writing_ = false;
        markChanged();
    }
    return S_OK;
}

VertexBuffer::VertexBuffer(std::shared_ptr<engine::device::ReleaseQueue> queue, UINT bytes, DWORD usage, DWORD fvf,
                           D3DPOOL pool)
    : BufferResource(std::move(queue), bytes, usage, pool), fvf_(fvf) {}

IndexBuffer::IndexBuffer(std::shared_ptr<engine::device::ReleaseQueue> queue, UINT bytes, DWORD usage,
                         D3DFORMAT format, D3DPOOL pool)
    : BufferResource(std::move(queue), bytes, usage, pool), format_(format) {}

Texture::Texture(std::shared_ptr<engine::device::ReleaseQueue> queue, UINT width, UINT height, UINT levels,
                 DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : DeviceResource(std::move(queue), usage, pool),
      width_(width),
      height_(height),
      levels_(levels),
      format_(format),
      texels_(static_cast<std::size_t>(width) * height) {}

HRESULT Texture::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (level != 0 || !locked) return D3DERR_INVALIDCALL;
    RECT whole{0, 0, static_cast<LONG>(width_), static_cast<LONG>(height_)};
    const RECT r = rect ? *rect : whole;
    if (r.left < 0 || r.top < 0 || r.right > whole.right || r.bottom > whole.bottom || r.left > r.right ||
        r.top > r.bottom)
        return D3DERR_INVALIDCALL;
    // Rows are always those of the full texture at four bytes per texel, even for a partial rect,
    // so callers must step by Pitch and not by the rect's width.
    locked->Pitch = static_cast<int>(width_ * 4);
    locked->pBits = texels_.data() + static_cast<std::size_t>(r.top) * width_ + r.left;
    ++lockDepth_;
    if (!(flags & D3DLOCK_READONLY)) writing_ = true;
    return S_OK;
}

HRESULT Texture::UnlockRect(UINT level) {
    if (level != 0 || lockDepth_ == 0) return D3DERR_INVALIDCALL;
    if (--lockDepth_ == 0 && writing_) {
        writing_ = false;
        markChanged();
    }
    return S_OK;
}

HRESULT Texture::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) const {
    if (!desc || level >= levels_) return D3DERR_INVALIDCALL;
    desc->Format = format_;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = Usage();
    desc->Pool = Pool();
    // Each level halves the size but stops at 1: a 256x64 texture reports 2x1 at level 7.
    desc->Width = std::max(1u, width_ >> level);
    desc->Height = std::max(1u, height_ >> level);
    return S_OK;
}

VertexDeclaration::VertexDeclaration(std::shared_ptr<engine::device::ReleaseQueue> queue,
                                     std::vector<D3DVERTEXELEMENT9> elements)
    : DeviceResource(std::move(queue), 0, D3DPOOL_MANAGED), elements_(std::move(elements)) {}
