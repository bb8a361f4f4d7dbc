# The techniques and parameters the machine model's shadow pass uses, with
# passes that draw plain colours.
parameter vec4 g_vAmbient
parameter vec4 g_vLightView
parameter vec4 g_vLightColor
parameter vec4 g_vShadowColor
parameter float g_fFarClip
parameter mat4 g_mProj
parameter mat4 g_mWorldViewProjection
parameter mat4 g_mWorldView
parameter vec4 g_vMatColor
parameter sampler2D g_txScene

technique RenderScene
    pass P0
        vertex
void main() { gl_Position = g_mWorldViewProjection * vec4(aPosition, 1.0); }
        end
        fragment
out vec4 colour;
void main() { colour = g_vMatColor; }
        end
    end
end

technique RenderSceneAmbient
    pass P0
        vertex
void main() { gl_Position = g_mWorldViewProjection * vec4(aPosition, 1.0); }
        end
        fragment
out vec4 colour;
void main() { colour = g_vAmbient; }
        end
    end
end

technique RenderShadowVolume
    pass P0
        COLORWRITEENABLE 0
        vertex
void main() { gl_Position = g_mProj * g_mWorldView * vec4(aPosition, 1.0); }
        end
        fragment
out vec4 colour;
void main() { colour = g_vShadowColor; }
        end
    end
end

technique RenderShadowVolume2Sided
    pass P0
        COLORWRITEENABLE 0
        vertex
void main() { gl_Position = g_mProj * g_mWorldView * vec4(aPosition, 1.0); }
        end
        fragment
out vec4 colour;
void main() { colour = g_vShadowColor * g_vLightColor * g_vLightView * g_fFarClip; }
        end
    end
end
