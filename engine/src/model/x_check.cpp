// The checker walks the file with the importer's own reading rules (its
// tokens, its number syntax, its binary number lists), so that what it has
// checked is what the importer will read; where the importer would read on
// past the end or take a number on trust, the checker refuses instead.
#include "model/x_check.h"

#include <cctype>
#include <cstring>
#include <new>
#include <strings.h>
#include <unordered_set>

namespace engine::model {
namespace {

// Thrown to leave any depth of nested objects at once; CheckXFile catches it and passes the reason
// on.
struct Refusal {
    std::string reason;
};

[[noreturn]] void refuse(std::string reason) { throw Refusal{std::move(reason)}; }

// Walks the buffer with a single cursor, p_. An object method starts once its keyword has been
// read and returns with the cursor past the closing brace, so the caller can go on with the next
// token.
class Checker {
public:
    Checker(std::string_view bytes, XFileLayout& out) : text_(bytes), out_(out) {}

    // The header is 16 bytes: four of magic, four that are not examined, four for the format and
    // four for the float size, as in "xof 0303txt 0032".
    void run() {
        if (text_.size() < 16) refuse("shorter than the 16-byte header");
        const char* head = text_.c_str();
        if (std::strncmp(head, "xof ", 4) != 0) refuse("no \"xof \" header");
        if (std::strncmp(head + 8, "txt ", 4) == 0) {
            binary_ = false;
        } else if (std::strncmp(head + 8, "bin ", 4) == 0) {
            binary_ = true;
        } else if (std::strncmp(head + 8, "tzip", 4) == 0 || std::strncmp(head + 8, "bzip", 4) == 0) {
            refuse("compressed .x files are not read");
        } else {
            refuse("unknown format \"" + std::string(head + 8, 4) + "\"");
        }
        // Given in bits, as four digits, and kept as bytes: "0064" makes 8. Only the binary reader
        // uses the size.
        const std::string floatBits(head + 12, 4);
        if (floatBits == "0032") {
            floatSize_ = 4;
        } else if (floatBits == "0064") {
            floatSize_ = 8;
        } else {
            refuse("unknown float size \"" + floatBits + "\"");
        }
        p_ = head + 16;
        end_ = head + text_.size();
        // Whatever else stands on the header line is not part of the first object.
        if (!binary_) untilEndOfLine();
        file();
    }

private:
    // ---- tokens ----

    std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

    // The count is 64 bits wide so that callers can add to a 32-bit length without wrapping, and
    // it is compared before the cursor moves.
    void skipBytes(std::uint64_t count, const char* what) {
        if (count > left()) refuse(std::string("the file ends inside ") + what);
        p_ += count;
    }

    std::uint32_t binWord() {
        if (left() < 2) refuse("the file ends inside a binary token");
        const auto* q = reinterpret_cast<const unsigned char*>(p_);
        p_ += 2;
        // The low byte comes first, whatever the byte order of the machine: 0A 00 gives 10.
        return q[0] | (q[1] << 8);
    }

    std::uint32_t binDWord() {
        if (left() < 4) refuse("the file ends inside a binary number");
        const auto* q = reinterpret_cast<const unsigned char*>(p_);
        p_ += 4;
        // The top byte is widened to unsigned before the shift, because a value of 0x80 or more
        // would reach the sign bit of an int.
        return q[0] | (q[1] << 8) | (q[2] << 16) | (static_cast<std::uint32_t>(q[3]) << 24);
    }

    void untilEndOfLine() {
        while (p_ < end_) {
            if (*p_ == '\n' || *p_ == '\r') {
                ++p_;
                ++line_;
                return;
            }
            ++p_;
        }
    }

    // Loops because a comment can be followed by more blanks and further comments. Binary data has
    // neither, so there the cursor must not move.
    void skipSpace() {
        if (binary_) return;
        for (;;) {
            while (p_ < end_ && std::isspace(static_cast<unsigned char>(*p_))) {
                if (*p_ == '\n') ++line_;
                ++p_;
            }
            if (p_ >= end_) return;
            // Looking at p_[1] on the last character is allowed, since it meets the terminating
            // zero.
            if ((p_[0] == '/' && p_[1] == '/') || p_[0] == '#')
                untilEndOfLine();
            else
                return;
        }
    }

    // The next token; empty at the end (or at a binary token the importer
    // does not know, which it takes for the end as well).
    std::string token() {
        std::string s;
        if (binary_) {
            if (left() < 2) return s;
            const std::uint32_t kind = binWord();
            switch (kind) {
            // A name: a 4-byte length, then the characters. Length 4 followed by the bytes of Mesh
            // returns "Mesh", just as the text form would.
            case 1: {
                if (left() < 4) return s;
                const std::uint32_t length = binDWord();
                if (static_cast<std::int32_t>(length) < 0 || length > left()) return s;
                s.assign(p_, length);
                p_ += length;
                return s;
            }
            case 2: {
                if (left() < 4) return s;
                const std::uint32_t length = binDWord();
                // The importer would copy a negative length as a huge one.
                if (static_cast<std::int32_t>(length) < 0) refuse("a string of " + std::to_string(length) + " bytes");
                if (length > left()) return s;
                s.assign(p_, length);
                // Two more bytes follow the characters. The sum is made in 64 bits, so a length
                // near the 32-bit limit cannot wrap.
                skipBytes(std::uint64_t{length} + 2, "a string");
                return s;
            }
            // Data tokens are stepped over whole and answered with a placeholder, because an empty
            // string would tell the caller that the file has ended.
            case 3: skipBytes(4, "an integer"); return "<integer>";
            case 5: skipBytes(16, "a GUID"); return "<guid>";
            case 6: {
                if (left() < 4) return s;
                const std::uint32_t length = binDWord();
                // The product is cut to 32 bits before the check, so a count of 0x40000001 skips 4
                // bytes.
                skipBytes(static_cast<std::uint32_t>(length * 4u), "an integer list");
                return "<int_list>";
            }
            case 7: {
                if (left() < 4) return s;
                const std::uint32_t length = binDWord();
                skipBytes(static_cast<std::uint32_t>(length * floatSize_), "a float list");
                return "<flt_list>";
            }
            // Punctuation and keywords come back in their text spelling, so the object methods
            // compare the same strings for both formats.
            case 0x0a: return "{";
            case 0x0b: return "}";
            case 0x0c: return "(";
            case 0x0d: return ")";
            case 0x0e: return "[";
            case 0x0f: return "]";
            case 0x10: return "<";
            case 0x11: return ">";
            case 0x12: return ".";
            case 0x13: return ",";
            case 0x14: return ";";
            case 0x1f: return "template";
            case 0x28: return "WORD";
            case 0x29: return "DWORD";
            case 0x2a: return "FLOAT";
            case 0x2b: return "DOUBLE";
            case 0x2c: return "CHAR";
            case 0x2d: return "UCHAR";
            case 0x2e: return "SWORD";
            case 0x2f: return "SDWORD";
            case 0x30: return "void";
            case 0x31: return "string";
            case 0x32: return "unicode";
            case 0x33: return "cstring";
            case 0x34: return "array";
            default: return s;
            }
        }
        skipSpace();
        while (p_ < end_ && !std::isspace(static_cast<unsigned char>(*p_))) {
            // A delimiter ends a word but stays for the next call; met first, it is a token by
            // itself. "Root{" therefore gives "Root" and then "{".
            if (*p_ == ';' || *p_ == '}' || *p_ == '{' || *p_ == ',') {
                if (s.empty()) s.append(p_++, 1);
                break;
            }
            s.append(p_++, 1);
        }
        return s;
    }

    // Binary files have no lines, so their messages go without a position.
    std::string lineText() const { return binary_ ? std::string() : "line " + std::to_string(line_) + ": "; }
    [[noreturn]] void fail(const std::string& what) const { refuse(lineText() + what); }

    // Binary files carry no separators between numbers, so nothing is read there; taking a token
    // would swallow the next real one.
    void separator() {
        if (binary_) return;
        const std::string t = token();
        if (t != "," && t != ";") fail("a ';' or ',' was expected");
    }

    void semicolon() {
        if (binary_) return;
        if (token() != ";") fail("a ';' was expected");
    }

    // Takes at most one separator and leaves anything else for the next read.
    void optionalSeparator() {
        if (binary_) return;
        skipSpace();
        if (p_ < end_ && (*p_ == ';' || *p_ == ',')) ++p_;
    }

    void closingBrace() {
        if (token() != "}") fail("a '}' was expected");
    }

    // "[name] {": the opening of an object, one level deeper.
    std::string head() {
        std::string name;
        std::string t = token();
        if (t != "{") {
            // "Mesh Body {" gives the name "Body", while "Mesh {" gives an empty one.
            name = t;
            if (token() != "{") fail("a '{' was expected");
        }
        return name;
    }

    std::string quoted() {
        if (binary_) return token();
        skipSpace();
        if (p_ >= end_ || *p_ != '"') fail("a quoted text was expected");
        ++p_;
        const char* start = p_;
        while (p_ < end_ && *p_ != '"') ++p_;
        // Both closing characters are required and consumed together; stopping at end_ - 1 makes
        // sure that there is room for the semicolon.
        if (p_ >= end_ - 1 || p_[0] != '"' || p_[1] != ';') fail("a quoted text must end with '\";'");
        std::string s(start, p_);
        p_ += 2;
        return s;
    }

    // ---- numbers ----

    // A signed value so that a written -1 stays -1 for the range checks.
    std::int64_t integer() {
        if (binary_) {
            // Binary numbers come in lists. When the current list is used up, the next tag is
            // read: 0x06 brings a count, and any other tag stands for a single number. A list of 3
            // thus serves three calls before another tag is read.
            if (numbersLeft_ == 0 && left() >= 2) {
                numbersLeft_ = binWord() == 0x06 && left() >= 4 ? binDWord() : 1;
            }
            --numbersLeft_;
            // Binary values are taken as unsigned, so 0xFFFFFFFF becomes 4294967295 rather than -1
            // and is left to the upper range checks.
            return binDWord();
        }
        skipSpace();
        if (p_ >= end_) fail("the file ends where a number was expected");
        bool negative = false;
        if (*p_ == '-') {
            negative = true;
            ++p_;
        }
        // At the end of the file this meets the terminating zero, which is not a digit, so a lone
        // minus sign is refused as well.
        if (!std::isdigit(static_cast<unsigned char>(*p_))) fail("a number was expected");
        std::uint64_t number = 0;
        while (p_ < end_ && std::isdigit(static_cast<unsigned char>(*p_))) {
            number = number * 10 + static_cast<unsigned>(*p_ - '0');
            // Tested after every digit, which keeps number far below the 64-bit limit however many
            // digits follow.
            if (number > 0xFFFFFFFFull) fail("a number is too large");
            ++p_;
        }
        // The separator belongs to the number: after "12;" the cursor is past the semicolon, and
        // callers must not ask for it again.
        separator();
        return negative ? -static_cast<std::int64_t>(number) : static_cast<std::int64_t>(number);
    }

    // Reads a count and refuses one that the rest of the file could not hold, before a caller
    // loops or reserves memory by it. The argument numbersEach is the least number of numbers that
    // one item takes.
    std::uint32_t count(const char* what, std::uint64_t numbersEach) {
        const std::int64_t n = integer();
        if (n < 0) fail(std::string("a negative number of ") + what);
        // The fewest bytes a number takes: a digit and its separator in text,
        // a 4-byte list entry in binary.
        const std::uint64_t smallest = binary_ ? 4 : 2;
        // 1000 vertices of 3 numbers need at least 1000 * 3 * 2 = 6000 bytes in text. With 32-bit
        // counts and the small factors used here, the product fits in 64 bits.
        if (static_cast<std::uint64_t>(n) * numbersEach * smallest > left())
            fail("declares " + std::to_string(n) + " " + what + " but only " + std::to_string(left()) +
                 " bytes follow");
        return static_cast<std::uint32_t>(n);
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // The digits of an unsigned decimal as the importer's number reader
    // takes them; it refuses a number whose value overflows.
    void digits() {
        if (!digit(*p_)) fail("a number was expected");
        std::uint64_t value = 0;
        while (digit(*p_)) {
            // The built-ins return true on overflow, so values up to 18446744073709551615 pass and
            // larger ones are refused.
            if (__builtin_mul_overflow(value, 10u, &value) ||
                __builtin_add_overflow(value, static_cast<unsigned>(*p_ - '0'), &value))
                fail("a number is too large");
            ++p_;
        }
    }

    // Steps over one floating-point number and its separator. The value is not worked out, as
    // nothing in the checker depends on it.
    void real() {
        if (binary_) {
            if (numbersLeft_ == 0 && left() >= 2) {
                // Follows the same scheme as integer() and shares its counter, but the list tag is
                // 0x07 and an entry takes floatSize_ bytes.
                numbersLeft_ = binWord() == 0x07 && left() >= 4 ? binDWord() : 1;
            }
            --numbersLeft_;
            skipBytes(floatSize_, "a number");
            return;
        }
        skipSpace();
        if (p_ >= end_) fail("the file ends where a number was expected");
        // These comparisons stop at the terminating zero, so a number cut off by the end of the
        // file is not read past.
        if (std::strncmp(p_, "-1.#IND00", 9) == 0 || std::strncmp(p_, "1.#IND00", 8) == 0) {
            // The importer steps over nine characters for either spelling.
            if (left() < 9) fail("the file ends inside a number");
            p_ += 9;
        } else if (std::strncmp(p_, "1.#QNAN0", 8) == 0) {
            p_ += 8;
        } else {
            if (*p_ == '-' || *p_ == '+') ++p_;
            if (strncasecmp(p_, "nan", 3) == 0) {
                p_ += 3;
            } else if (strncasecmp(p_, "inf", 3) == 0) {
                p_ += 3;
                if (strncasecmp(p_, "inity", 5) == 0) p_ += 5;
            } else {
                // A comma can serve as the decimal point, and the digits before the point may be
                // missing: ".5" and ",5" are both numbers.
                const bool point = (*p_ == '.' || *p_ == ',') && digit(p_[1]);
                if (!digit(*p_) && !point) fail("a number was expected");
                if (*p_ != '.' && *p_ != ',') digits();
                // A comma directly before a digit belongs to the number, so "1,5" is one number,
                // whereas in "1, 5" the comma is left to separator().
                if ((*p_ == '.' || *p_ == ',') && digit(p_[1])) {
                    ++p_;
                    while (digit(*p_)) ++p_;
                } else if (*p_ == '.') {
                    ++p_;
                }
                if (*p_ == 'e' || *p_ == 'E') {
                    ++p_;
                    if (*p_ == '-' || *p_ == '+') ++p_;
                    // An exponent needs at least one digit after its optional sign: "1e-05" passes
                    // and "1e-" is refused.
                    digits();
                }
            }
        }
        separator();
    }

    void reals(int n) {
        for (int i = 0; i < n; ++i) real();
    }

    // The numbers take their own separators, and one more may close the group: in "1;2;3;," the
    // last comma is the optional one.
    void vector(int n) {
        reals(n);
        optionalSeparator();
    }

    // ---- objects ----

    struct Level {
        // Counts one open object for as long as this guard lives, which bounds the recursion. If
        // the limit is passed, the destructor does not run and depth_ stays one too high, which
        // does not matter because the refusal ends the whole check.
        explicit Level(Checker& c) : checker(c) {
            if (++checker.depth_ > kMaxXNesting)
                checker.fail("objects nested deeper than " + std::to_string(kMaxXNesting) + " levels");
        }
        ~Level() { --checker.depth_; }
        Checker& checker;
    };

    void file() {
        for (;;) {
            const std::string name = token();
            // An empty token between objects is the normal end of the file; inside an object the
            // same token is refused.
            if (name.empty()) break;
            if (name == "template") {
                templateObject();
            } else if (name == "Frame") {
                frame(kNoFrame);
            } else if (name == "Mesh") {
                // The mesh() call appends the layout to out_.meshes and returns its index, so the
                // list here refers to meshes by number.
                out_.globalMeshes.push_back(mesh());
            } else if (name == "AnimTicksPerSecond") {
                Level level(*this);
                head();
                integer();
                closingBrace();
            } else if (name == "AnimationSet") {
                animationSet();
            } else if (name == "Material") {
                // Materials at file level are kept by name, as the targets for references in
                // material lists.
                out_.globalMaterials.push_back(material());
            } else if (name != "}") {
                unknown();
            }
        }
        // A file with only templates, materials or animations is refused, since it has nothing to
        // show.
        if (out_.roots.empty() && out_.globalMeshes.empty()) refuse("no frame and no mesh");
    }

    void templateObject() {
        Level level(*this);
        head();
        token();  // the GUID
        for (;;) {
            const std::string t = token();
            // The first closing brace ends the template; braces are not counted here.
            if (t == "}") return;
            if (t.empty()) fail("the file ends inside a template");
        }
    }

    // An object the importer does not read: skipped to its matching brace.
    void unknown() {
        // Tokens before the opening brace, such as the object's name, are passed over.
        for (;;) {
            const std::string t = token();
            if (t.empty()) fail("the file ends inside an object");
            if (t == "{") break;
        }
        // Braces are counted in a loop instead of by recursion, but they share the common limit:
        // with depth_ at 2 and 3 braces open, the level is 5.
        const int outer = depth_;
        for (int open = 1; open > 0;) {
            if (outer + open > kMaxXNesting)
                fail("objects nested deeper than " + std::to_string(kMaxXNesting) + " levels");
            // Going by tokens matters in binary files, where lists and strings are stepped over
            // whole, so their bytes are not mistaken for braces.
            const std::string t = token();
            if (t.empty()) fail("the file ends inside an object");
            if (t == "{") ++open;
            if (t == "}") --open;
        }
    }

    static constexpr std::size_t kNoFrame = static_cast<std::size_t>(-1);

    // Appends the frame and links it to its parent, or to the roots when parent is kNoFrame,
    // before reading its content. Parents therefore come before their children in out_.frames.
    void frame(std::size_t parent) {
        Level level(*this);
        // Frames are addressed by index because reading a child appends to out_.frames, which may
        // move the elements.
        const std::size_t index = out_.frames.size();
        out_.frames.push_back({head(), {}, {}});
        if (parent == kNoFrame)
            out_.roots.push_back(index);
        else
            out_.frames[parent].children.push_back(index);
        for (;;) {
            const std::string name = token();
            if (name.empty()) fail("the file ends inside a frame");
            if (name == "}") return;
            if (name == "Frame") {
                frame(index);
            } else if (name == "FrameTransformMatrix") {
                Level inner(*this);
                head();
                reals(16);
                // The sixteenth number has already taken one separator, so the matrix has to end
                // with two, as in "1.0;;".
                semicolon();
                closingBrace();
            } else if (name == "Mesh") {
                const std::size_t m = mesh();
                out_.frames[index].meshes.push_back(m);
            } else {
                unknown();
            }
        }
    }

    // What the later parts of a mesh are checked against. It is dropped when the mesh ends; the
    // layout keeps faces and materials.
    struct MeshState {
        std::uint32_t vertices = 0;
        std::uint32_t textureSets = 0;
        std::uint32_t colourSets = 0;
        bool materialList = false;
    };

    // Vertices and faces must come first, since the objects after them are checked against both
    // counts. The layout is stored only when the mesh is complete, and its index is returned.
    std::size_t mesh() {
        Level level(*this);
        head();
        XMeshLayout layout;
        MeshState state;
        state.vertices = count("vertices", 3);
        for (std::uint32_t v = 0; v < state.vertices; ++v) vector(3);
        // A face takes at least four numbers: its corner count and three vertex indices, as in
        // "3;0,1,2".
        layout.faces = count("faces", 4);
        for (std::uint32_t f = 0; f < layout.faces; ++f) {
            const std::uint32_t corners = count("face corners", 1);
            if (corners < 3) fail("face " + std::to_string(f) + " has " + std::to_string(corners) + " corners");
            for (std::uint32_t c = 0; c < corners; ++c) {
                index(state.vertices, "face " + std::to_string(f) + ": vertex index", "vertex count");
            }
            optionalSeparator();
        }
        for (;;) {
            const std::string name = token();
            if (name.empty()) fail("the file ends inside a mesh");
            if (name == "}") break;
            if (name == "MeshNormals") {
                normals(layout.faces);
            } else if (name == "MeshTextureCoords") {
                Level inner(*this);
                head();
                if (++state.textureSets > 8) fail("more than 8 texture-coordinate sets");
                if (count("texture coordinates", 2) != state.vertices)
                    fail("the texture coordinates are not one per vertex");
                // The count has just been found equal to the vertex count, so either could bound
                // this loop.
                for (std::uint32_t v = 0; v < state.vertices; ++v) vector(2);
                closingBrace();
            } else if (name == "MeshVertexColors") {
                vertexColours(state);
            } else if (name == "MeshMaterialList") {
                // A second list would add its entries to the faceMaterials and slots of the first.
                if (state.materialList) fail("a mesh with two material lists");
                state.materialList = true;
                materialList(layout);
            } else if (name == "XSkinMeshHeader") {
                Level inner(*this);
                head();
                integer();
                integer();
                integer();
                closingBrace();
            } else if (name == "SkinWeights") {
                skinWeights(state.vertices);
            } else {
                unknown();
            }
        }
        out_.meshes.push_back(std::move(layout));
        return out_.meshes.size() - 1;
    }

    // Reads one index and requires it to be from 0 to size - 1: with 8 vertices, 7 passes, while 8
    // and -1 are refused. A size of 0 admits no index.
    void index(std::uint32_t size, const std::string& what, const char* sizeName) {
        const std::int64_t i = integer();
        if (i < 0 || i >= size)
            fail(what + " " + std::to_string(i) + " is outside the " + sizeName + " " + std::to_string(size));
    }

    void normals(std::uint32_t faces) {
        Level level(*this);
        head();
        const std::uint32_t normals = count("normals", 3);
        for (std::uint32_t n = 0; n < normals; ++n) vector(3);
        // The face count comes from the mesh around it, so the normals need one entry per face of
        // that mesh.
        if (count("normal faces", 1) != faces) fail("the normal faces are not one per face");
        for (std::uint32_t f = 0; f < faces; ++f) {
            const std::uint32_t corners = count("normal face corners", 1);
            for (std::uint32_t c = 0; c < corners; ++c)
                index(normals, "normal face " + std::to_string(f) + ": normal index", "normal count");
            optionalSeparator();
        }
        closingBrace();
    }

    void vertexColours(MeshState& state) {
        Level level(*this);
        head();
        if (++state.colourSets > 8) fail("more than 8 vertex-colour sets");
        // Five numbers per entry: a vertex index and four colour components.
        if (count("vertex colours", 5) != state.vertices) fail("the vertex colours are not one per vertex");
        for (std::uint32_t v = 0; v < state.vertices; ++v) {
            index(state.vertices, "vertex colour: vertex index", "vertex count");
            vector(4);
            if (!binary_) {
                skipSpace();
                // Takes a further separator, as in "0;1;0;0;1;;,", where vector() has used up the
                // second semicolon and the comma is left.
                if (*p_ == ';' || *p_ == ',') ++p_;
            }
        }
        closingBrace();
    }

    void materialList(XMeshLayout& layout) {
        Level level(*this);
        head();
        integer();  // the declared number of materials; the list itself counts
        const std::uint32_t indices = count("face materials", 1);
        // One index may stand for every face, but only when there is a face. A mesh without faces
        // needs an empty list.
        if (indices != layout.faces && !(indices == 1 && layout.faces > 0))
            fail("the face materials are neither one per face nor one for all");
        layout.faceMaterials.reserve(layout.faces);
        for (std::uint32_t i = 0; i < indices; ++i) {
            const std::int64_t m = integer();
            if (m < 0) fail("a negative material index");
            layout.faceMaterials.push_back(static_cast<std::uint32_t>(m));
        }
        if (!binary_ && p_ < end_ && *p_ == ';') ++p_;
        // Spreads a single index over the faces: one index 2 with 4 faces becomes 2, 2, 2, 2. A
        // list with one entry per face is left unchanged.
        layout.faceMaterials.resize(layout.faces, layout.faceMaterials.empty() ? 0 : layout.faceMaterials.front());
        for (;;) {
            const std::string name = token();
            if (name.empty()) fail("the file ends inside a material list");
            if (name == "}") break;
            if (name == "{") {
                Level inner(*this);
                // A name in braces refers to a material defined at file level. It is noted here
                // and looked up in CheckXFile, as the definition may come later in the file.
                layout.slots.push_back({true, token()});
                closingBrace();
            } else if (name == "Material") {
                layout.slots.push_back({false, material()});
            } else if (name != ";") {
                unknown();
            }
        }
        // The indices come before the materials they select, so this check has to wait until the
        // slots are complete.
        for (std::uint32_t f = 0; f < layout.faces; ++f) {
            if (layout.faceMaterials[f] >= layout.slots.size())
                fail("face " + std::to_string(f) + " uses material " + std::to_string(layout.faceMaterials[f]) +
                     " of a list of " + std::to_string(layout.slots.size()));
        }
    }

    // Checks the fixed numbers and any texture names, and returns the material's own name, which
    // is empty when it has none.
    std::string material() {
        Level level(*this);
        std::string name = head();
        vector(4);  // diffuse
        real();     // power
        vector(3);  // specular
        vector(3);  // emissive
        for (;;) {
            const std::string t = token();
            if (t.empty()) fail("the file ends inside a material");
            if (t == "}") break;
            if (t == "TextureFilename" || t == "TextureFileName" || t == "NormalmapFilename" ||
                t == "NormalmapFileName") {
                Level inner(*this);
                head();
                quoted();
                closingBrace();
            } else {
                unknown();
            }
        }
        return name;
    }

    // The indices come first as one run and the weights as another, followed by a 16-number
    // matrix. Two numbers per weight are therefore the least the count can need.
    void skinWeights(std::uint32_t vertices) {
        Level level(*this);
        head();
        quoted();
        const std::uint32_t weights = count("skin weights", 2);
        for (std::uint32_t w = 0; w < weights; ++w) index(vertices, "skin weight: vertex index", "vertex count");
        for (std::uint32_t w = 0; w < weights; ++w) real();
        reals(16);
        semicolon();
        closingBrace();
    }

    void animationSet() {
        Level level(*this);
        head();
        for (;;) {
            const std::string t = token();
            if (t.empty()) fail("the file ends inside an animation set");
            if (t == "}") return;
            if (t == "Animation")
                animation();
            else
                unknown();
        }
    }

    void animation() {
        Level level(*this);
        head();
        for (;;) {
            const std::string t = token();
            if (t.empty()) fail("the file ends inside an animation");
            if (t == "}") return;
            if (t == "AnimationKey") {
                animationKey();
            } else if (t == "AnimationOptions") {
                // Animation options are skipped like an object the checker does not know, so their
                // values are not examined.
                unknown();
            } else if (t == "{") {
                Level inner(*this);
                // A name in braces; whether a frame of that name exists is not checked.
                token();
                closingBrace();
            } else {
                unknown();
            }
        }
    }

    // The type read first fixes how many values each key must have and how its numbers are closed.
    void animationKey() {
        Level level(*this);
        head();
        const std::int64_t type = integer();
        // A key needs at least three numbers: its time, its value count and one value.
        const std::uint32_t keys = count("animation keys", 3);
        for (std::uint32_t k = 0; k < keys; ++k) {
            integer();  // time
            const std::int64_t values = integer();
            switch (type) {
            case 0:
                if (values != 4) fail("a rotation key has not 4 values");
                reals(4);
                // After the fourth value's own separator come a semicolon and then the separator
                // between keys, so a rotation ends like "0;;,".
                semicolon();
                break;
            case 1:
            case 2:
                if (values != 3) fail("a vector key has not 3 values");
                // The optional separator inside vector() takes the second semicolon of "1;2;3;;,",
                // leaving the comma for the end of the key.
                vector(3);
                break;
            case 3:
            case 4:
                if (values != 16) fail("a matrix key has not 16 values");
                reals(16);
                semicolon();
                break;
            default: fail("unknown animation key type " + std::to_string(type));
            }
            separator();
        }
        closingBrace();
    }

    std::string text_;  // the bytes with a terminating zero, as the importer keeps them
    XFileLayout& out_;
    // Points into text_, as end_ does, so both are set in run() and hold only while this object
    // stays in place.
    const char* p_ = nullptr;
    const char* end_ = nullptr;
    bool binary_ = false;
    unsigned floatSize_ = 4;
    std::uint32_t numbersLeft_ = 0;  // of the binary number list being read
    // Used for messages only.
    int line_ = 1;
    int depth_ = 0;
};

}  // namespace

// Both pointers may be null. On success reason is left untouched; on failure the layout is
// emptied, so a caller does not see the part read before the refusal.
bool CheckXFile(std::string_view bytes, XFileLayout* layout, std::string* reason) {
    XFileLayout scratch;
    XFileLayout& out = layout ? *layout : scratch;
    out = {};
    try {
        Checker(bytes, out).run();
        // References are resolved after the whole file has been read, so a list may name a
        // material defined further down. Materials written inside a list do not count as
        // definitions.
        const std::unordered_set<std::string> defined(out.globalMaterials.begin(), out.globalMaterials.end());
        for (const XMeshLayout& mesh : out.meshes) {
            for (const XMaterialSlot& slot : mesh.slots) {
                if (slot.reference && !defined.count(slot.name))
                    refuse("the material {" + slot.name + "} is not defined in the file");
            }
        }
        return true;
    } catch (const Refusal& refusal) {
        if (reason) *reason = refusal.reason;
    } catch (const std::bad_alloc&) {
        // Running out of memory while reading is reported as a refusal instead of leaving as an
        // exception.
        if (reason) *reason = "not enough memory to read it";
    }
    out = {};
    return false;
}

}  // namespace engine::model
