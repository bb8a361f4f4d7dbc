/*
 * Translates Direct3D 9 render states and the viewport into OpenGL calls. Small mapping functions
 * turn D3D enum values into GL ones and give unlisted values a usable default instead of failing.
 * applyRenderState compares nothing with earlier calls: it sets GL again from the state array each
 * time, except that the stencil functions, operations and masks keep their old GL values while
 * stencil is off. applyViewport works on its own and needs the target's height, because GL counts
 * rows from the bottom.
 */
#include "device/gl_render_state.h"

#include <cstring>

namespace engine::device {

namespace {

// D3DCMP_ALWAYS shares the default with unlisted values, so an unknown function lets fragments
// pass.
GLenum compareFunction(DWORD func) {
    switch (func) {
    case D3DCMP_NEVER: return GL_NEVER;
    case D3DCMP_LESS: return GL_LESS;
    case D3DCMP_EQUAL: return GL_EQUAL;
    case D3DCMP_LESSEQUAL: return GL_LEQUAL;
    case D3DCMP_GREATER: return GL_GREATER;
    case D3DCMP_NOTEQUAL: return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL: return GL_GEQUAL;
    default: return GL_ALWAYS;
    }
}

// D3DBLEND_ONE has no case and comes out of the default.
GLenum blendFactor(DWORD blend) {
    switch (blend) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    default: return GL_ONE;
    }
}

GLenum blendEquation(DWORD op) {
    switch (op) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// The names cross over: D3D's INCRSAT clamps as GL_INCR does, while D3D's plain INCR wraps and
// needs GL_INCR_WRAP. In an 8-bit stencil at 255, the first stays at 255 and the second goes to 0.
GLenum stencilOperation(DWORD op) {
    switch (op) {
    case D3DSTENCILOP_ZERO: return GL_ZERO;
    case D3DSTENCILOP_REPLACE: return GL_REPLACE;
    case D3DSTENCILOP_INCRSAT: return GL_INCR;
    case D3DSTENCILOP_DECRSAT: return GL_DECR;
    case D3DSTENCILOP_INVERT: return GL_INVERT;
    case D3DSTENCILOP_INCR: return GL_INCR_WRAP;
    case D3DSTENCILOP_DECR: return GL_DECR_WRAP;
    default: return GL_KEEP;
    }
}

void enable(GlFunctions& gl, GLenum capability, bool on) {
    if (on)
        gl.glEnable(capability);
    else
        gl.glDisable(capability);
}

}  // namespace

void applyViewport(GlFunctions& gl, const D3DVIEWPORT9& v, unsigned targetHeight) {
    // D3D measures from the top to the upper edge, GL from the bottom to the lower one. In a
    // target 600 high, Y 50 and Height 200 give 600 - 50 - 200 = 350. Casting before subtracting
    // lets a viewport that reaches below the target yield a negative y, not a wrapped unsigned
    // value.
    const GLint y = static_cast<GLint>(targetHeight) - static_cast<GLint>(v.Y) - static_cast<GLint>(v.Height);
    gl.glViewport(static_cast<GLint>(v.X), y, static_cast<GLsizei>(v.Width), static_cast<GLsizei>(v.Height));
    // The scissor box follows the viewport, but the scissor test itself is not switched on here.
    gl.glScissor(static_cast<GLint>(v.X), y, static_cast<GLsizei>(v.Width), static_cast<GLsizei>(v.Height));
    gl.glDepthRange(v.MinZ, v.MaxZ);
}

void applyRenderState(GlFunctions& gl, const DeviceState& state) {
    const auto& rs = state.renderStates;
    gl.glFrontFace(GL_CW);
    // The D3D mode names the winding to remove, so D3DCULL_CCW culls GL's back faces.
    switch (rs[D3DRS_CULLMODE]) {
    case D3DCULL_CW: gl.glEnable(GL_CULL_FACE); gl.glCullFace(GL_FRONT); break;
    case D3DCULL_CCW: gl.glEnable(GL_CULL_FACE); gl.glCullFace(GL_BACK); break;
    default: gl.glDisable(GL_CULL_FACE); break;
    }
    const DWORD fill = rs[D3DRS_FILLMODE];
    gl.glPolygonMode(GL_FRONT_AND_BACK, fill == D3DFILL_WIREFRAME ? GL_LINE : fill == D3DFILL_POINT ? GL_POINT : GL_FILL);

    // Depth test off also stops depth writes, as on the device we stand in for.
    const bool depth = rs[D3DRS_ZENABLE] != D3DZB_FALSE;
    enable(gl, GL_DEPTH_TEST, depth);
    gl.glDepthFunc(compareFunction(rs[D3DRS_ZFUNC]));
    gl.glDepthMask(depth && rs[D3DRS_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);

    // Both states hold the bits of a float in a DWORD, so the bytes are copied. A numeric
    // conversion would turn 1.0f, stored as 0x3F800000, into 1065353216.
    float slope = 0.0f, bias = 0.0f;
    std::memcpy(&slope, &rs[D3DRS_SLOPESCALEDEPTHBIAS], sizeof slope);
    std::memcpy(&bias, &rs[D3DRS_DEPTHBIAS], sizeof bias);
    // The offset is on if either value is non-zero. A bias of 0.0001 becomes about 1678 GL units
    // below.
    enable(gl, GL_POLYGON_OFFSET_FILL, slope != 0.0f || bias != 0.0f);
    // The bias is in depth units of 0..1; a 24-bit buffer resolves 2^-24.
    gl.glPolygonOffset(slope, bias * 16777216.0f);

    enable(gl, GL_BLEND, rs[D3DRS_ALPHABLENDENABLE] != 0);
    // One pair of factors serves colour and alpha alike. GL ignores the factors when the equation
    // is GL_MIN or GL_MAX.
    gl.glBlendFunc(blendFactor(rs[D3DRS_SRCBLEND]), blendFactor(rs[D3DRS_DESTBLEND]));
    gl.glBlendEquation(blendEquation(rs[D3DRS_BLENDOP]));

    // The low four bits are red, green, blue and alpha: a mask of 7 writes colour and leaves the
    // target's alpha alone.
    const DWORD mask = rs[D3DRS_COLORWRITEENABLE];
    gl.glColorMask(mask & 1 ? GL_TRUE : GL_FALSE, mask & 2 ? GL_TRUE : GL_FALSE, mask & 4 ? GL_TRUE : GL_FALSE,
                   mask & 8 ? GL_TRUE : GL_FALSE);

    const bool stencil = rs[D3DRS_STENCILENABLE] != 0;
    enable(gl, GL_STENCIL_TEST, stencil);
    if (stencil) {
        const GLint ref = static_cast<GLint>(rs[D3DRS_STENCILREF]);
        const GLuint readMask = rs[D3DRS_STENCILMASK];
        gl.glStencilMask(rs[D3DRS_STENCILWRITEMASK]);
        gl.glStencilFuncSeparate(GL_FRONT, compareFunction(rs[D3DRS_STENCILFUNC]), ref, readMask);
        gl.glStencilOpSeparate(GL_FRONT, stencilOperation(rs[D3DRS_STENCILFAIL]),
                               stencilOperation(rs[D3DRS_STENCILZFAIL]), stencilOperation(rs[D3DRS_STENCILPASS]));
        // Without two-sided mode the back faces repeat the front settings, and they are set even
        // then so that those of an earlier two-sided draw do not linger. The reference value and
        // both masks are shared by the two sides.
        const bool twoSided = rs[D3DRS_TWOSIDEDSTENCILMODE] != 0;
        const D3DRENDERSTATETYPE func = twoSided ? D3DRS_CCW_STENCILFUNC : D3DRS_STENCILFUNC;
        const D3DRENDERSTATETYPE fail = twoSided ? D3DRS_CCW_STENCILFAIL : D3DRS_STENCILFAIL;
        const D3DRENDERSTATETYPE zfail = twoSided ? D3DRS_CCW_STENCILZFAIL : D3DRS_STENCILZFAIL;
        const D3DRENDERSTATETYPE pass = twoSided ? D3DRS_CCW_STENCILPASS : D3DRS_STENCILPASS;
        gl.glStencilFuncSeparate(GL_BACK, compareFunction(rs[func]), ref, readMask);
        gl.glStencilOpSeparate(GL_BACK, stencilOperation(rs[fail]), stencilOperation(rs[zfail]),
                               stencilOperation(rs[pass]));
    }
    enable(gl, GL_MULTISAMPLE, rs[D3DRS_MULTISAMPLEANTIALIAS] != 0);
}

}  // namespace engine::device
