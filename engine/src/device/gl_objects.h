#pragma once
// The GL copies of a device's resources and meshes, keyed by resource id,
// each uploaded again when its CPU copy's version moved on. Render thread only.
#include <engine/mesh.h>
#include <engine/render_resources.h>
#include <engine/render_state.h>

#include "device/gl_functions.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine::device {

struct GlMeshCopy {
    GLuint vertices = 0;
    GLuint indices = 0;  // 32-bit, faces grouped by attribute id
    std::uint64_t version = 0;
    std::map<DWORD, std::pair<GLsizei, GLsizei>> subsets;  // id -> first index, index count
    std::uint64_t lastFrame = 0;
};

class GlObjects {
public:
    // The buffer holding resource's current bytes, bound to target.
    GLuint buffer(GlFunctions& gl, const BufferResource& resource, GLenum target);
    // The texture with texture's current texels, bound to unit 0 with sampler states.
    GLuint texture(GlFunctions& gl, const Texture& texture, const std::array<DWORD, kSamplerStateCount>& sampler);
    const GlMeshCopy& mesh(GlFunctions& gl, const Mesh& mesh, std::uint64_t frame);

    // Frees the copies of released resources, and of meshes not drawn for a while.
    void release(GlFunctions& gl, const std::vector<std::uint64_t>& ids, std::uint64_t frame);
    void releaseAll(GlFunctions& gl);
    // The context is gone with its objects: forget the names.
    void forgetAll();
    std::size_t objectCount() const;

private:
    struct Copy {
        GLuint name = 0;
        std::uint64_t version = 0;
    };
    std::unordered_map<std::uint64_t, Copy> buffers_;
    std::unordered_map<std::uint64_t, Copy> textures_;
    std::unordered_map<std::uint64_t, GlMeshCopy> meshes_;
};

}  // namespace engine::device
