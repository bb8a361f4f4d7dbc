# Marks the stencil with the first pass, then draws only where it marked.
parameter mat4 g_mWorldViewProjection
parameter vec4 g_vMatColor
parameter float g_fFarClip
parameter sampler2D g_txScene

technique RenderMask
    pass Mark
        CULLMODE NONE
        ZWRITEENABLE FALSE
        COLORWRITEENABLE 0
        STENCILENABLE TRUE
        STENCILFUNC ALWAYS
        STENCILPASS REPLACE
        STENCILREF 1
        vertex
void main() { gl_Position = g_mWorldViewProjection * vec4(aPosition, 1.0); }
        end
        fragment
out vec4 colour;
void main() { colour = vec4(1.0); }
        end
    end
    pass Fill
        CULLMODE NONE
        COLORWRITEENABLE 0xF
        STENCILENABLE TRUE
        STENCILFUNC EQUAL
        STENCILPASS KEEP
        STENCILREF 1
        vertex
void main() { gl_Position = g_mWorldViewProjection * vec4(aPosition, 1.0); }
        end
        fragment
out vec4 colour;
void main() { colour = g_vMatColor; }
        end
    end
end

technique RenderScene
    pass P0
        vertex
void main() { gl_Position = vec4(aPosition, 1.0); }
        end
        fragment
out vec4 colour;
void main() { colour = texture(g_txScene, vec2(0.5)) * g_fFarClip; }
        end
    end
end
