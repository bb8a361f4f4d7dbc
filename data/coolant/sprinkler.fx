# Point sprites of the coolant jet and the flying chips.
#
# Every particle keeps the state it was born with: position and velocity in
# the emitter's space, size, birth time, life time and colour. The shader
# moves it under the constant acceleration for its age (the system time less
# its birth time), sizes the sprite by its distance from the eye and the
# viewport height, and fades it out towards the end of its life.

parameter mat4 gWVP
parameter vec4 gEyePosL
parameter sampler2D gTex
parameter float gTime
parameter vec4 gAccel
parameter float gViewportHeight

technique SprinklerTech
    pass P0
        ZENABLE TRUE
        ZWRITEENABLE FALSE
        ZFUNC LESSEQUAL
        STENCILENABLE FALSE
        CULLMODE NONE
        ALPHABLENDENABLE TRUE
        BLENDOP ADD
        SRCBLEND SRCALPHA
        DESTBLEND INVSRCALPHA
        vertex
out vec4 vColour;
void main() {
    float age = gTime - aTexCoord2.x;
    vec3 position = aPosition + aTexCoord0.xyz * age + 0.5 * gAccel.xyz * age * age;
    gl_Position = gWVP * vec4(position, 1.0);
    // A world size seen at a distance under a 45-degree field of view.
    float distance = max(length(position - gEyePosL.xyz), 0.001);
    gl_PointSize = clamp(aTexCoord1.x * gViewportHeight / (0.8284 * distance), 1.0, 256.0);
    float left = aTexCoord3.x > 0.0 ? clamp(1.0 - age / aTexCoord3.x, 0.0, 1.0) : 1.0;
    vColour = vec4(aColour.rgb, aColour.a * sqrt(left));
}
        end
        fragment
in vec4 vColour;
out vec4 colour;
void main() {
    colour = texture(gTex, gl_PointCoord) * vColour;
}
        end
    end
end
