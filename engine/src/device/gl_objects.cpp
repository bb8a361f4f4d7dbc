/*
 * Mirrors CPU-side buffers, textures and meshes into GL objects on demand. A lookup by id creates
 * the GL name on first use and binds it, and data is sent when the stored version differs from the
 * source's, so an unchanged resource costs little more than a map lookup and a bind. Deletion runs
 * apart from drawing: release takes the ids of dead resources and the current frame number, which
 * must come from the same counter as the one given to mesh, since idle meshes are found by
 * subtracting the two.
 */
#include "device/gl_objects.h"

namespace engine::device {

namespace {

// Meshes carry no release notice: a copy not drawn for this many frames goes.
constexpr std::uint64_t kMeshIdleFrames = 600;

// D3DTADDRESS_WRAP has no case of its own: it comes out of the default together with modes not
// listed here.
GLint wrapMode(DWORD address) {
    switch (address) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
    }
}

}  // namespace

// An unknown id gets an empty entry from operator[], and its zero name marks that no GL buffer
// exists yet. The bind happens even when nothing is uploaded, because callers are promised a bound
// buffer.
GLuint GlObjects::buffer(GlFunctions& gl, const BufferResource& resource, GLenum target) {
    Copy& copy = buffers_[resource.Id()];
    if (!copy.name) gl.glGenBuffers(1, &copy.name);
    gl.glBindBuffer(target, copy.name);
    if (copy.version != resource.Version()) {
        // The usage is a hint to the driver. glBufferData replaces the whole store either way, so
        // a changed size needs no case of its own.
        const GLenum usage = (resource.Usage() & D3DUSAGE_DYNAMIC) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        gl.glBufferData(target, static_cast<GLsizeiptr>(resource.SizeInBytes()), resource.Data(), usage);
        copy.version = resource.Version();
    }
    return copy.name;
}

GLuint GlObjects::texture(GlFunctions& gl, const Texture& texture,
                          const std::array<DWORD, kSamplerStateCount>& sampler) {
    Copy& copy = textures_[texture.Id()];
    if (!copy.name) gl.glGenTextures(1, &copy.name);
    // glBindTexture acts on the active unit, so unit 0 has to be selected first.
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, copy.name);
    const bool mipmapped = texture.GetLevelCount() > 1;
    if (copy.version != texture.Version()) {
        // Rows go up top first, so the device's texture coordinates apply unchanged.
        gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, static_cast<GLsizei>(texture.Width()),
                        static_cast<GLsizei>(texture.Height()), 0, GL_BGRA, GL_UNSIGNED_BYTE, texture.Texels());
        // The fourth byte of an X8 texel is not alpha, so the swizzle makes sampling return 1
        // there whatever the byte holds.
        if (texture.Format() == D3DFMT_X8R8G8B8) {
            const GLint swizzle[] = {GL_RED, GL_GREEN, GL_BLUE, GL_ONE};
            gl.glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        }
        // Lower levels are generated from level 0, so this must follow its upload. 1000 is GL's
        // own default for the maximum level; 0 limits sampling to the single level present.
        if (mipmapped) gl.glGenerateMipmap(GL_TEXTURE_2D);
        gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipmapped ? 1000 : 0);
        copy.version = texture.Version();
    }
    // Filters and wrap modes belong to the texture object, so they are set even when nothing was
    // uploaded: the last draw may have used others. Filters above linear, such as anisotropic,
    // count as linear.
    const bool linearMag = sampler[D3DSAMP_MAGFILTER] >= D3DTEXF_LINEAR;
    const bool linearMin = sampler[D3DSAMP_MINFILTER] >= D3DTEXF_LINEAR;
    GLint minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
    // GL joins the minification and mip filters in one enum: linear MINFILTER with point MIPFILTER
    // gives GL_LINEAR_MIPMAP_NEAREST. With D3DTEXF_NONE or a single level the plain filter stays.
    if (mipmapped && sampler[D3DSAMP_MIPFILTER] == D3DTEXF_POINT)
        minFilter = linearMin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    else if (mipmapped && sampler[D3DSAMP_MIPFILTER] >= D3DTEXF_LINEAR)
        minFilter = linearMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linearMag ? GL_LINEAR : GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode(sampler[D3DSAMP_ADDRESSU]));
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode(sampler[D3DSAMP_ADDRESSV]));
    return copy.name;
}

// The returned reference points into meshes_ and holds until release, releaseAll or forgetAll
// erases the entry.
const GlMeshCopy& GlObjects::mesh(GlFunctions& gl, const Mesh& mesh, std::uint64_t frame) {
    GlMeshCopy& copy = meshes_[mesh.GetId()];
    // Stamped before the early return, so that drawing an unchanged mesh also keeps it from going
    // idle.
    copy.lastFrame = frame;
    if (!copy.vertices) {
        gl.glGenBuffers(1, &copy.vertices);
        gl.glGenBuffers(1, &copy.indices);
    }
    gl.glBindBuffer(GL_ARRAY_BUFFER, copy.vertices);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices);
    if (copy.version == mesh.GetVersion()) return copy;

    gl.glBufferData(GL_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(mesh.GetNumVertices()) * mesh.GetNumBytesPerVertex(), mesh.VertexData(),
                    GL_STATIC_DRAW);
    // Faces of one attribute id may lie anywhere: group them so that a subset is one range.
    std::map<DWORD, std::vector<GLuint>> bySubset;
    // Three faces with attribute ids 1, 0, 1 end up in the order face 1, face 0, face 2, and the
    // subsets become 0 -> {0, 3} and 1 -> {3, 6}.
    for (DWORD face = 0; face < mesh.GetNumFaces(); ++face) {
        auto& list = bySubset[mesh.AttributeData()[face]];
        for (DWORD corner = 0; corner < 3; ++corner) list.push_back(mesh.GetIndex(face * 3 + corner));
    }
    std::vector<GLuint> indices;
    indices.reserve(static_cast<std::size_t>(mesh.GetNumFaces()) * 3);
    // Cleared first, so that an id no face uses any more does not keep its old range.
    copy.subsets.clear();
    for (const auto& [subset, list] : bySubset) {
        copy.subsets[subset] = {static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(list.size())};
        indices.insert(indices.end(), list.begin(), list.end());
    }
    gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                    indices.data(), GL_STATIC_DRAW);
    copy.version = mesh.GetVersion();
    return copy;
}

void GlObjects::release(GlFunctions& gl, const std::vector<std::uint64_t>& ids, std::uint64_t frame) {
    // An id does not tell its kind, so both maps are tried; a resource that was never uploaded is
    // in neither and is skipped.
    for (std::uint64_t id : ids) {
        if (auto it = buffers_.find(id); it != buffers_.end()) {
            gl.glDeleteBuffers(1, &it->second.name);
            buffers_.erase(it);
        }
        if (auto it = textures_.find(id); it != textures_.end()) {
            gl.glDeleteTextures(1, &it->second.name);
            textures_.erase(it);
        }
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A copy last drawn at frame 1000 survives frame 1600 and goes at 1601.
        if (frame - it->second.lastFrame > kMeshIdleFrames) {
            gl.glDeleteBuffers(1, &it->second.vertices);
            gl.glDeleteBuffers(1, &it->second.indices);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlObjects::releaseAll(GlFunctions& gl) {
    for (auto& [id, copy] : buffers_) gl.glDeleteBuffers(1, &copy.name);
    for (auto& [id, copy] : textures_) gl.glDeleteTextures(1, &copy.name);
    for (auto& [id, copy] : meshes_) {
        gl.glDeleteBuffers(1, &copy.vertices);
        gl.glDeleteBuffers(1, &copy.indices);
    }
    forgetAll();
}

void GlObjects::forgetAll() {
    buffers_.clear();
    textures_.clear();
    meshes_.clear();
}

// A mesh counts twice, for its vertex and its index buffer.
std::size_t GlObjects::objectCount() const { return buffers_.size() + textures_.size() + 2 * meshes_.size(); }

}  // namespace engine::device
