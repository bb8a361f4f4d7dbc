#pragma once
// The device copy of one host mesh, list or stock face: its buffers (one
// reference each), their sizes and the generation they were made from.
#include <engine/render_resources.h>

#include <cstdint>

struct DeviceCopy {
    std::uint64_t generation = 0;
    VertexBuffer* vertices = nullptr;
    IndexBuffer* indices = nullptr;
    UINT vertexCount = 0;
    UINT indexCount = 0;

    void release() {
        if (vertices) vertices->Release();
        if (indices) indices->Release();
        *this = DeviceCopy{};
    }
};
