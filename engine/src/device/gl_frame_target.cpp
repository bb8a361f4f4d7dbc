/*
 * Keeps the offscreen framebuffer that the device draws into, with colour and depth-stencil
 * storage, and copies its picture to memory or to another framebuffer. With more than one sample
 * there is a second, single-sampled framebuffer for reading back. allocate must succeed before
 * there is anything to copy. The copying methods leave the drawing framebuffer bound again, so
 * drawing can continue after them.
 */
#include "device/gl_frame_target.h"

namespace engine::device {

bool GlFrameTarget::allocate(GlFunctions& gl, unsigned width, unsigned height, unsigned samples) {
    // The usual case, since this is asked before every draw; any change of size or sample count
    // rebuilds everything.
    if (allocated() && width == width_ && height == height_ && samples == samples_) return true;
    release(gl);
    width_ = width;
    height_ = height;
    samples_ = samples;
    const GLsizei w = static_cast<GLsizei>(width), h = static_cast<GLsizei>(height);
    gl.glGenFramebuffers(1, &framebuffer_);
    gl.glGenRenderbuffers(1, &colour_);
    gl.glGenRenderbuffers(1, &depth_);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // A sample count of 0 gives ordinary single-sampled storage, so one call serves both cases.
    gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(samples), GL_RGBA8, w, h);
    gl.glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl.glRenderbufferStorageMultisample(GL_RENDERBUFFER, static_cast<GLsizei>(samples), GL_DEPTH24_STENCIL8, w, h);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool complete = gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // glReadPixels cannot read a multisampled framebuffer, so the samples are first merged into
    // this second one. It needs no depth, as only colour is copied.
    if (samples > 1) {
        gl.glGenFramebuffers(1, &resolveFramebuffer_);
        gl.glGenRenderbuffers(1, &resolveColour_);
        gl.glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_);
        gl.glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        gl.glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        gl.glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
        complete = complete && gl.glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // A half-built target is not kept: all names go back to zero and the caller gets false.
    if (!complete) release(gl);
    return complete;
}

// Zeroing each name after deletion makes a repeated call harmless and keeps objectCount right.
void GlFrameTarget::release(GlFunctions& gl) {
    for (GLuint* fb : {&framebuffer_, &resolveFramebuffer_})
        if (*fb) gl.glDeleteFramebuffers(1, fb), *fb = 0;
    for (GLuint* rb : {&colour_, &depth_, &resolveColour_})
        if (*rb) gl.glDeleteRenderbuffers(1, rb), *rb = 0;
}

std::size_t GlFrameTarget::objectCount() const {
    std::size_t n = 0;
    for (GLuint name : {framebuffer_, colour_, depth_, resolveFramebuffer_, resolveColour_}) n += name != 0;
    return n;
}

std::vector<std::uint32_t> GlFrameTarget::read(GlFunctions& gl) {
    if (!allocated()) return {};
    GLuint source = framebuffer_;
    const GLint w = static_cast<GLint>(width_), h = static_cast<GLint>(height_);
    if (samples_ > 1) {
        gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
        gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // Source and destination have the same size, as resolving a multisampled picture requires.
        gl.glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFramebuffer_;
    }
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(width_) * height_);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // Four-byte pixels leave no padding at this alignment, so the rows fit the vector exactly.
    gl.glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // BGRA bytes of a little-endian 32-bit word are 0xAARRGGBB.
    gl.glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, rows.data());
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // GL reads bottom row first.
    std::vector<std::uint32_t> image(rows.size());
    // Turns the picture over: with height 3, output row 0 is taken from GL row 2, and row 2 from
    // GL row 0.
    for (unsigned y = 0; y < height_; ++y)
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((height_ - 1 - y) * width_), width_,
                    image.begin() + static_cast<std::ptrdiff_t>(y * width_));
    return image;
}

// Stretches the whole picture over the given size; equal sizes copy pixel for pixel. Does nothing
// before a target is allocated.
void GlFrameTarget::blitTo(GlFunctions& gl, GLuint target, unsigned width, unsigned height) {
    if (!allocated()) return;
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    gl.glBlitFramebuffer(0, 0, static_cast<GLint>(width_), static_cast<GLint>(height_), 0, 0,
                         static_cast<GLint>(width), static_cast<GLint>(height), GL_COLOR_BUFFER_BIT,
                         width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR);
    gl.glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

}  // namespace engine::device
