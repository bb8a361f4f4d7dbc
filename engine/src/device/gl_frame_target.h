#pragma once
// The framebuffer a GL device draws its frames into: RGBA8 colour and D24S8
// depth-stencil renderbuffers with the chosen samples, plus a single-sample
// copy to read multisampled frames back from.
#include "device/gl_functions.h"

#include <cstdint>
#include <vector>

namespace engine::device {

class GlFrameTarget {
public:
    // Re-allocates for a new size or sample count; false when incomplete.
    bool allocate(GlFunctions& gl, unsigned width, unsigned height, unsigned samples);
    void release(GlFunctions& gl);
    // The context went with the names: drop them without GL calls.
    void forget() { framebuffer_ = colour_ = depth_ = resolveFramebuffer_ = resolveColour_ = 0; }
    bool allocated() const { return framebuffer_ != 0; }
    unsigned width() const { return width_; }
    unsigned height() const { return height_; }
    GLuint drawFramebuffer() const { return framebuffer_; }
    // 0xAARRGGBB, top row first.
    std::vector<std::uint32_t> read(GlFunctions& gl);
    // Copies the frame to framebuffer target (0 = the window) of the given size.
    void blitTo(GlFunctions& gl, GLuint target, unsigned width, unsigned height);
    std::size_t objectCount() const;

private:
    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveColour_ = 0;
    unsigned width_ = 0, height_ = 0, samples_ = 0;
};

}  // namespace engine::device
