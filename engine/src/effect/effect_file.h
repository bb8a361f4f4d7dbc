#pragma once
// The effect file: our own text format holding GLSL, read whole at effect
// creation (any thread). A file declares parameters and techniques made of
// passes; each pass gives the render states it sets and a vertex and a
// fragment body:
//
//   # a comment
//   parameter mat4 g_mWorldViewProjection      (mat4, vec4, float, sampler2D)
//   technique RenderScene
//     pass P0
//       ZENABLE TRUE                            (a render state and its value)
//       STENCILFUNC EQUAL
//       vertex
//         void main() { gl_Position = g_mWorldViewProjection * vec4(aPosition, 1.0); }
//       end
//       fragment
//         out vec4 colour;
//         void main() { colour = g_vMatColor; }
//       end
//     end
//   end
//
// A vertex body reads aPosition, aNormal, aColour and aTexCoord (the pair the
// texture stage names), and aTexCoord0 to aTexCoord3: the texture-coordinate
// sets whole, missing components 0 (1 for w).
//
// Matrices are the row-vector records of the maths module uploaded as they
// are, so a shader writes matrix * vector.
#include <engine/render_types.h>

#include <string>
#include <utility>
#include <vector>

namespace engine::effect {

enum class ParameterType { Matrix, Vector, Float, Texture };

struct ParameterDeclaration {
    std::string name;
    ParameterType type = ParameterType::Float;
    int line = 0;
};

struct PassDescription {
    std::string name;
    std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> states;  // in file order
    std::string vertexBody;
    std::string fragmentBody;
    int vertexLine = 0;    // line of the first body line, for compile messages
    int fragmentLine = 0;
    int line = 0;
};

struct TechniqueDescription {
    std::string name;
    std::vector<PassDescription> passes;
    int line = 0;
};

struct EffectDescription {
    std::vector<ParameterDeclaration> parameters;
    std::vector<TechniqueDescription> techniques;
};

// False with "line N: what" in error for text that does not follow the format.
bool ParseEffectText(const std::string& text, EffectDescription* out, std::string* error);
enum class EffectFileResult { Ok, Unreadable, Malformed };
// Reads and parses a file (a path of the program's form, see platform/paths.h).
EffectFileResult ParseEffectFile(const std::wstring& path, EffectDescription* out, std::string* error);

// The GLSL type of a parameter's uniform.
const char* GlslTypeName(ParameterType type);
// Floats a parameter's value holds (0 for a texture).
unsigned FloatCount(ParameterType type);

}  // namespace engine::effect
