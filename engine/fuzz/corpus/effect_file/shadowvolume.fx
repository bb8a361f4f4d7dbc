# Stencil shadow volumes for the machine view.
#
# The scene is drawn three times: "RenderSceneAmbient" lays down depth and the
# ambient colour; one of the shadow-volume techniques counts, in the stencil
# buffer, the volume faces that lie behind the scene (depth fail: back faces
# add one, front faces take one away), so that a pixel inside a volume ends
# with a count other than 0; "RenderScene" then adds the light where the
# count is 0.
#
# The volume meshes give every face its own vertices with the face normal;
# the vertices of faces turned away from the light are pushed away from it
# to the far plane, so that the degenerate quads along the edges stretch into
# the sides of the volume and the pushed faces close it at the back.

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

technique RenderSceneAmbient
    pass P0
        ZENABLE TRUE
        ZWRITEENABLE TRUE
        ZFUNC LESSEQUAL
        STENCILENABLE FALSE
        ALPHABLENDENABLE FALSE
        vertex
out vec2 vTex;
void main() {
    gl_Position = g_mWorldViewProjection * vec4(aPosition, 1.0);
    vTex = aTexCoord;
}
        end
        fragment
in vec2 vTex;
out vec4 colour;
void main() {
    colour = vec4(g_vAmbient.rgb * g_vMatColor.rgb * texture(g_txScene, vTex).rgb, 1.0);
}
        end
    end
end

technique RenderScene
    pass P0
        ZENABLE TRUE
        ZWRITEENABLE FALSE
        ZFUNC LESSEQUAL
        STENCILENABLE TRUE
        STENCILFUNC EQUAL
        STENCILREF 0
        STENCILMASK 255
        STENCILFAIL KEEP
        STENCILZFAIL KEEP
        STENCILPASS KEEP
        ALPHABLENDENABLE TRUE
        BLENDOP ADD
        SRCBLEND ONE
        DESTBLEND ONE
        vertex
out vec3 vNormal;
out vec3 vToLight;
out vec2 vTex;
void main() {
    gl_Position = g_mWorldViewProjection * vec4(aPosition, 1.0);
    vec4 position = g_mWorldView * vec4(aPosition, 1.0);
    vNormal = mat3(g_mWorldView) * aNormal;
    vToLight = g_vLightView.xyz - position.xyz;
    vTex = aTexCoord;
}
        end
        fragment
in vec3 vNormal;
in vec3 vToLight;
in vec2 vTex;
out vec4 colour;
void main() {
    // The light's colour channels above 1 saturate: the light does not fade
    // with distance, so the machine's scale does not matter.
    float facing = max(dot(normalize(vNormal), normalize(vToLight)), 0.0);
    vec3 light = clamp(g_vLightColor.rgb, 0.0, 1.0) * facing;
    colour = vec4(light * g_vMatColor.rgb * texture(g_txScene, vTex).rgb, 1.0);
}
        end
    end
end

technique RenderShadowVolume
    pass FrontFaces
        CULLMODE CCW
        ZENABLE TRUE
        ZWRITEENABLE FALSE
        ZFUNC LESS
        COLORWRITEENABLE 0
        ALPHABLENDENABLE FALSE
        STENCILENABLE TRUE
        TWOSIDEDSTENCILMODE FALSE
        STENCILFUNC ALWAYS
        STENCILREF 1
        STENCILMASK 255
        STENCILWRITEMASK 255
        STENCILFAIL KEEP
        STENCILZFAIL DECR
        STENCILPASS KEEP
        vertex
void main() {
    vec4 position = g_mWorldView * vec4(aPosition, 1.0);
    vec3 normal = mat3(g_mWorldView) * aNormal;
    vec3 fromLight = position.xyz - g_vLightView.xyz;
    if (dot(normal, fromLight) > 0.0) {
        // Turned away from the light: along the light's ray to the far plane,
        // or to infinity when the ray comes towards the eye.
        if (fromLight.z > 0.0)
            position.xyz += fromLight * (g_fFarClip - position.z) / fromLight.z;
        else
            position = vec4(fromLight, 0.0);
        gl_Position = g_mProj * position;
    } else {
        gl_Position = g_mWorldViewProjection * vec4(aPosition, 1.0);
    }
}
        end
        fragment
out vec4 colour;
void main() { colour = g_vShadowColor; }
        end
    end
    pass BackFaces
        CULLMODE CW
        ZENABLE TRUE
        ZWRITEENABLE FALSE
        ZFUNC LESS
        COLORWRITEENABLE 0
        ALPHABLENDENABLE FALSE
        STENCILENABLE TRUE
        TWOSIDEDSTENCILMODE FALSE
        STENCILFUNC ALWAYS
        STENCILREF 1
        STENCILMASK 255
        STENCILWRITEMASK 255
        STENCILFAIL KEEP
        STENCILZFAIL INCR
        STENCILPASS KEEP
        vertex
void main() {
    vec4 position = g_mWorldView * vec4(aPosition, 1.0);
    vec3 normal = mat3(g_mWorldView) * aNormal;
    vec3 fromLight = position.xyz - g_vLightView.xyz;
    if (dot(normal, fromLight) > 0.0) {
        if (fromLight.z > 0.0)
            position.xyz += fromLight * (g_fFarClip - position.z) / fromLight.z;
        else
            position = vec4(fromLight, 0.0);
        gl_Position = g_mProj * position;
    } else {
        gl_Position = g_mWorldViewProjection * vec4(aPosition, 1.0);
    }
}
        end
        fragment
out vec4 colour;
void main() { colour = g_vShadowColor; }
        end
    end
end

technique RenderShadowVolume2Sided
    pass P0
        CULLMODE NONE
        ZENABLE TRUE
        ZWRITEENABLE FALSE
        ZFUNC LESS
        COLORWRITEENABLE 0
        ALPHABLENDENABLE FALSE
        STENCILENABLE TRUE
        TWOSIDEDSTENCILMODE TRUE
        STENCILFUNC ALWAYS
        STENCILREF 1
        STENCILMASK 255
        STENCILWRITEMASK 255
        STENCILFAIL KEEP
        STENCILZFAIL DECR
        STENCILPASS KEEP
        CCW_STENCILFUNC ALWAYS
        CCW_STENCILFAIL KEEP
        CCW_STENCILZFAIL INCR
        CCW_STENCILPASS KEEP
        vertex
void main() {
    vec4 position = g_mWorldView * vec4(aPosition, 1.0);
    vec3 normal = mat3(g_mWorldView) * aNormal;
    vec3 fromLight = position.xyz - g_vLightView.xyz;
    if (dot(normal, fromLight) > 0.0) {
        if (fromLight.z > 0.0)
            position.xyz += fromLight * (g_fFarClip - position.z) / fromLight.z;
        else
            position = vec4(fromLight, 0.0);
        gl_Position = g_mProj * position;
    } else {
        gl_Position = g_mWorldViewProjection * vec4(aPosition, 1.0);
    }
}
        end
        fragment
out vec4 colour;
void main() { colour = g_vShadowColor; }
        end
    end
end
