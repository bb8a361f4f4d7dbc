/*
 * Parses effect text line by line into an EffectDescription. Parser splits the text into lines,
 * then run, technique, pass and body descend through the nested blocks over one shared cursor,
 * index_; each block consumes lines up to its own 'end' and is added to its parent only when
 * complete. The first error stops the parse: its message is stored with a line number and false
 * travels up through every level. ParseEffectText hands over the description only after full
 * success, and ParseEffectFile puts the reading of the file in front. GLSL bodies are copied
 * without being checked.
 */
#include "effect/effect_file.h"

#include <platform/paths.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>
#include <unordered_set>

namespace engine::effect {
namespace {

// Tells how the value of a state is written: Number takes an integer, and the other kinds take a
// word from their own table in valueNames.
enum class ValueKind { Bool, Compare, StencilOp, Blend, BlendOp, Cull, Number };

struct StateName {
    const char* name;
    D3DRENDERSTATETYPE state;
    ValueKind kind;
};

// The states a pass may set. Names must be in capitals here, because state() converts the file's
// word with upper before it compares. A row with a new kind also needs a table and a case in
// valueNames.
const StateName kStates[] = {
    {"ZENABLE", D3DRS_ZENABLE, ValueKind::Bool},
    {"ZWRITEENABLE", D3DRS_ZWRITEENABLE, ValueKind::Bool},
    {"ZFUNC", D3DRS_ZFUNC, ValueKind::Compare},
    {"ALPHABLENDENABLE", D3DRS_ALPHABLENDENABLE, ValueKind::Bool},
    {"SRCBLEND", D3DRS_SRCBLEND, ValueKind::Blend},
    {"DESTBLEND", D3DRS_DESTBLEND, ValueKind::Blend},
    {"BLENDOP", D3DRS_BLENDOP, ValueKind::BlendOp},
    {"CULLMODE", D3DRS_CULLMODE, ValueKind::Cull},
    {"COLORWRITEENABLE", D3DRS_COLORWRITEENABLE, ValueKind::Number},
    {"STENCILENABLE", D3DRS_STENCILENABLE, ValueKind::Bool},
    {"TWOSIDEDSTENCILMODE", D3DRS_TWOSIDEDSTENCILMODE, ValueKind::Bool},
    {"STENCILFUNC", D3DRS_STENCILFUNC, ValueKind::Compare},
    {"STENCILFAIL", D3DRS_STENCILFAIL, ValueKind::StencilOp},
    {"STENCILZFAIL", D3DRS_STENCILZFAIL, ValueKind::StencilOp},
    {"STENCILPASS", D3DRS_STENCILPASS, ValueKind::StencilOp},
    {"CCW_STENCILFUNC", D3DRS_CCW_STENCILFUNC, ValueKind::Compare},
    {"CCW_STENCILFAIL", D3DRS_CCW_STENCILFAIL, ValueKind::StencilOp},
    {"CCW_STENCILZFAIL", D3DRS_CCW_STENCILZFAIL, ValueKind::StencilOp},
    {"CCW_STENCILPASS", D3DRS_CCW_STENCILPASS, ValueKind::StencilOp},
    {"STENCILREF", D3DRS_STENCILREF, ValueKind::Number},
    {"STENCILMASK", D3DRS_STENCILMASK, ValueKind::Number},
    {"STENCILWRITEMASK", D3DRS_STENCILWRITEMASK, ValueKind::Number},
};

// One table per kind, since a word can belong to several: ZERO is both a stencil operation and a
// blend factor. The tables are static, so the returned reference stays valid. Number has no words
// and gets the empty map.
const std::map<std::string, DWORD>& valueNames(ValueKind kind) {
    static const std::map<std::string, DWORD> booleans = {{"TRUE", TRUE}, {"FALSE", FALSE}};
    static const std::map<std::string, DWORD> compare = {
        {"NEVER", D3DCMP_NEVER},     {"LESS", D3DCMP_LESS},         {"EQUAL", D3DCMP_EQUAL},
        {"LESSEQUAL", D3DCMP_LESSEQUAL}, {"GREATER", D3DCMP_GREATER}, {"NOTEQUAL", D3DCMP_NOTEQUAL},
        {"GREATEREQUAL", D3DCMP_GREATEREQUAL}, {"ALWAYS", D3DCMP_ALWAYS}};
    static const std::map<std::string, DWORD> stencil = {
        {"KEEP", D3DSTENCILOP_KEEP},       {"ZERO", D3DSTENCILOP_ZERO},       {"REPLACE", D3DSTENCILOP_REPLACE},
        {"INCRSAT", D3DSTENCILOP_INCRSAT}, {"DECRSAT", D3DSTENCILOP_DECRSAT}, {"INVERT", D3DSTENCILOP_INVERT},
        {"INCR", D3DSTENCILOP_INCR},       {"DECR", D3DSTENCILOP_DECR}};
    static const std::map<std::string, DWORD> blend = {
        {"ZERO", D3DBLEND_ZERO},           {"ONE", D3DBLEND_ONE},
        {"SRCCOLOR", D3DBLEND_SRCCOLOR},   {"INVSRCCOLOR", D3DBLEND_INVSRCCOLOR},
        {"SRCALPHA", D3DBLEND_SRCALPHA},   {"INVSRCALPHA", D3DBLEND_INVSRCALPHA},
        {"DESTALPHA", D3DBLEND_DESTALPHA}, {"INVDESTALPHA", D3DBLEND_INVDESTALPHA},
        {"DESTCOLOR", D3DBLEND_DESTCOLOR}, {"INVDESTCOLOR", D3DBLEND_INVDESTCOLOR}};
    static const std::map<std::string, DWORD> blendOp = {{"ADD", D3DBLENDOP_ADD},
                                                         {"SUBTRACT", D3DBLENDOP_SUBTRACT},
                                                         {"REVSUBTRACT", D3DBLENDOP_REVSUBTRACT},
                                                         {"MIN", D3DBLENDOP_MIN},
                                                         {"MAX", D3DBLENDOP_MAX}};
    static const std::map<std::string, DWORD> cull = {{"NONE", D3DCULL_NONE}, {"CW", D3DCULL_CW}, {"CCW", D3DCULL_CCW}};
    static const std::map<std::string, DWORD> none;
    switch (kind) {
    case ValueKind::Bool: return booleans;
    case ValueKind::Compare: return compare;
    case ValueKind::StencilOp: return stencil;
    case ValueKind::Blend: return blend;
    case ValueKind::BlendOp: return blendOp;
    case ValueKind::Cull: return cull;
    case ValueKind::Number: break;
    }
    return none;
}

std::string upper(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for the negative values that a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// Accepts P0 and _x, but not 0P, my-pass or an empty name.
bool isIdentifier(const std::string& name) {
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Splits at white space and drops a trailing comment. A comment is seen only at the start of a
// word: 'pass P0 # x' gives 'pass' and 'P0', while 'P0#x' stays one word. A blank or comment line
// gives an empty list, which callers skip.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    for (auto at = line.begin(); at != line.end();) {
        at = std::find_if_not(at, line.end(), space);
        if (at == line.end()) break;
        const auto end = std::find_if(at, line.end(), space);
        // The length is tested first, so that a lone '/' at the end of the line is not read past.
        if (*at == '#' || (end - at >= 2 && at[0] == '/' && at[1] == '/')) break;
        out.emplace_back(at, end);
        at = end;
    }
    return out;
}

bool parseNumber(const std::string& text, DWORD* value) {
    char* end = nullptr;
    // Base 0 lets the prefix choose: 255, 0xFF and 0377 all give 255.
    const unsigned long number = std::strtoul(text.c_str(), &end, 0);
    // strtoul accepts a minus sign and wraps the result, so it is refused here. A leftover
    // character, as in '12abc', also fails, and the range test matters where unsigned long has 64
    // bits.
    if (text.empty() || text[0] == '-' || *end != '\0' || number > 0xFFFFFFFFul) return false;
    *value = static_cast<DWORD>(number);
    return true;
}

// Good for one run, because the cursor only moves forward. The text in error has a meaning only
// after run returned false.
class Parser {
public:
    explicit Parser(const std::string& text) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // getline leaves the '\r' of a CR LF line end. It would get into the shader bodies,
            // and body would miss its 'end', since it skips only spaces and tabs.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines_.push_back(line);
        }
    }

    // Top level of the file, where parameters and techniques may come in any order.
    bool run(EffectDescription* out) {
        while (next()) {
            const auto w = words(lines_[index_]);
            if (w.empty()) continue;
            if (w[0] == "parameter") {
                if (!parameter(w, out)) return false;
            } else if (w[0] == "technique") {
                if (!technique(w, out)) return false;
            } else {
                return fail("expected 'parameter' or 'technique', found '" + w[0] + "'");
            }
        }
        // Effect indexes the technique list without testing for an empty one, so a file with only
        // parameters must fail here.
        if (out->techniques.empty()) return failAt(static_cast<int>(lines_.size()), "no technique");
        return true;
    }

    std::string error;

private:
    // Moves first and tests afterwards, so the first call lands on index 0. Once it returns false,
    // index_ is past the last line, which is why errors for a missing 'end' name the stored
    // opening line.
    bool next() { return ++index_ < static_cast<int>(lines_.size()); }
    int lineNumber() const { return index_ + 1; }
    bool fail(const std::string& what) { return failAt(lineNumber(), what); }
    // The result is false in every case, so that callers can report and leave in one return
    // statement.
    bool failAt(int line, const std::string& what) {
        error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    bool parameter(const std::vector<std::string>& w, EffectDescription* out) {
        if (w.size() != 3) return fail("a parameter is 'parameter TYPE NAME'");
        static const std::map<std::string, ParameterType> types = {{"mat4", ParameterType::Matrix},
                                                                   {"vec4", ParameterType::Vector},
                                                                   {"float", ParameterType::Float},
                                                                   {"sampler2D", ParameterType::Texture}};
        const auto type = types.find(w[1]);
        if (type == types.end()) return fail("unknown parameter type '" + w[1] + "'");
        // rfind with position 0 matches only at the start, so this refuses the gl_ prefix, which
        // GLSL reserves, but lets my_gl_x through.
        if (!isIdentifier(w[2]) || w[2].rfind("gl_", 0) == 0) return fail("bad parameter name '" + w[2] + "'");
        if (!parameterNames_.insert(w[2]).second) return fail("parameter '" + w[2] + "' declared twice");
        out->parameters.push_back({w[2], type->second, lineNumber()});
        return true;
    }

    // Entered with the cursor on the 'technique' line and left with it on the matching 'end', so
    // that run's next() goes on behind the block.
    bool technique(const std::vector<std::string>& w, EffectDescription* out) {
        if (w.size() != 2 || !isIdentifier(w[1])) return fail("a technique is 'technique NAME'");
        if (!techniqueNames_.insert(w[1]).second) return fail("technique '" + w[1] + "' declared twice");
        TechniqueDescription technique{w[1], {}, lineNumber()};
        // Lives as long as this technique, so two techniques may each have a P0, but one may not
        // have two.
        std::unordered_set<std::string> passNames;
        while (next()) {
            const auto v = words(lines_[index_]);
            if (v.empty()) continue;
            if (v[0] == "end" && v.size() == 1) {
                if (technique.passes.empty()) return failAt(technique.line, "technique '" + w[1] + "' has no pass");
                out->techniques.push_back(std::move(technique));
                return true;
            }
            if (v[0] != "pass") return fail("expected 'pass' or 'end', found '" + v[0] + "'");
            if (!pass(v, &technique, passNames)) return false;
        }
        return failAt(technique.line, "technique '" + w[1] + "' has no 'end'");
    }

    // A line inside a pass is 'end', the opening of a body, or else a render state. States and
    // bodies may be mixed in any order, but both bodies must be there by the 'end'.
    bool pass(const std::vector<std::string>& w, TechniqueDescription* technique,
              std::unordered_set<std::string>& passNames) {
        if (w.size() != 2 || !isIdentifier(w[1])) return fail("a pass is 'pass NAME'");
        if (!passNames.insert(w[1]).second) return fail("pass '" + w[1] + "' declared twice");
        PassDescription pass{w[1], {}, {}, {}, 0, 0, lineNumber()};
        while (next()) {
            const auto v = words(lines_[index_]);
            if (v.empty()) continue;
            if (v[0] == "end" && v.size() == 1) {
                // Zero means that the body was not given. An empty body still counts as given,
                // because body() sets the line before it reads anything.
                if (pass.vertexLine == 0) return failAt(pass.line, "pass '" + w[1] + "' has no vertex body");
                if (pass.fragmentLine == 0) return failAt(pass.line, "pass '" + w[1] + "' has no fragment body");
                technique->passes.push_back(std::move(pass));
                return true;
            }
            if ((v[0] == "vertex" || v[0] == "fragment") && v.size() == 1) {
                const bool vertex = v[0] == "vertex";
                if ((vertex ? pass.vertexLine : pass.fragmentLine) != 0) return fail(v[0] + " body given twice");
                if (!body(vertex ? &pass.vertexBody : &pass.fragmentBody,
                          vertex ? &pass.vertexLine : &pass.fragmentLine))
                    return false;
                continue;
            }
            if (!state(v, &pass)) return false;
        }
        return failAt(pass.line, "pass '" + w[1] + "' has no 'end'");
    }

    // GLSL lines up to a line that holds only "end".
    bool body(std::string* out, int* firstLine) {
        const int opened = lineNumber();
        *firstLine = opened + 1;
        while (next()) {
            const std::string& line = lines_[index_];
            const auto first = line.find_first_not_of(" \t");
            // The word must stand alone: an indented 'end' closes the body, while 'endpoint = p;'
            // and 'end // x' are kept as GLSL. Comments are not stripped here, since '#' starts a
            // directive in GLSL.
            if (first != std::string::npos && line.compare(first, 3, "end") == 0 &&
                line.find_first_not_of(" \t", first + 3) == std::string::npos)
                return true;
            *out += lines_[index_];
            *out += '\n';
        }
        return failAt(opened, "shader body has no 'end'");
    }

    // Names and value words ignore case, so 'zenable true' works. A switch takes only TRUE or
    // FALSE, not 1 or 0.
    bool state(const std::vector<std::string>& w, PassDescription* pass) {
        const std::string name = upper(w[0]);
        const auto* entry = std::find_if(std::begin(kStates), std::end(kStates),
                                         [&](const StateName& s) { return name == s.name; });
        if (entry == std::end(kStates)) return fail("unknown state '" + w[0] + "'");
        if (w.size() != 2) return fail("state '" + w[0] + "' takes one value");
        DWORD value = 0;
        if (entry->kind == ValueKind::Number) {
            if (!parseNumber(w[1], &value)) return fail("bad number '" + w[1] + "' for " + w[0]);
        } else {
            const auto& names = valueNames(entry->kind);
            const auto found = names.find(upper(w[1]));
            if (found == names.end()) return fail("bad value '" + w[1] + "' for " + w[0]);
            value = found->second;
        }
        // A state given twice is stored twice; BeginPass sets them in this order, so the later
        // value wins.
        pass->states.emplace_back(entry->state, value);
        return true;
    }

    std::vector<std::string> lines_;
    // Counts from 0, while messages count from 1. It starts before the first line because next()
    // moves before it reads.
    int index_ = -1;
    // Names seen so far, so that a duplicate is found without a scan.
    std::unordered_set<std::string> parameterNames_;
    std::unordered_set<std::string> techniqueNames_;
};

}  // namespace

// Parses into a local, so that out stays untouched on failure. A null out just checks the text,
// and a null error drops the message.
bool ParseEffectText(const std::string& text, EffectDescription* out, std::string* error) {
    EffectDescription description;
    Parser parser(text);
    if (!parser.run(&description)) {
        if (error) *error = parser.error;
        return false;
    }
    if (out) *out = std::move(description);
    return true;
}

EffectFileResult ParseEffectFile(const std::wstring& path, EffectDescription* out, std::string* error) {
    const auto bytes = platform::readFileBytes(platform::nativePath(path));
    if (!bytes) {
        if (error) *error = "cannot read the file";
        return EffectFileResult::Unreadable;
    }
    // A malformed file is told apart from an unreadable one because CreateEffectFromFile returns a
    // different code for each.
    return ParseEffectText(*bytes, out, error) ? EffectFileResult::Ok : EffectFileResult::Malformed;
}

// The reverse of the type table in Parser::parameter. A new type needs an entry in both, and in
// FloatCount.
const char* GlslTypeName(ParameterType type) {
    switch (type) {
    case ParameterType::Matrix: return "mat4";
    case ParameterType::Vector: return "vec4";
    case ParameterType::Float: return "float";
    case ParameterType::Texture: return "sampler2D";
    }
    return "float";
}

// Effect sizes its storage by these counts, and its getters then copy 16, 4 or 1 floats by type
// without looking at the size, so the numbers must agree with them.
unsigned FloatCount(ParameterType type) {
    switch (type) {
    case ParameterType::Matrix: return 16;
    case ParameterType::Vector: return 4;
    case ParameterType::Float: return 1;
    case ParameterType::Texture: return 0;
    }
    return 0;
}

}  // namespace engine::effect
