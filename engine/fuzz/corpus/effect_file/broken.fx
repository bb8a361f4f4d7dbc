# A pass state with a value it cannot take.
technique RenderScene
    pass P0
        ZENABLE MAYBE
        vertex
void main() { gl_Position = vec4(aPosition, 1.0); }
        end
        fragment
out vec4 colour;
void main() { colour = vec4(1.0); }
        end
    end
end
