# Follows the format, but its vertex body does not compile.
technique Broken
    pass P0
        vertex
void main() { gl_Position = undeclared; }
        end
        fragment
out vec4 colour;
void main() { colour = vec4(1.0); }
        end
    end
end
