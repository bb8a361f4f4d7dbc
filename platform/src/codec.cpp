#include <platform/codec.h>
#include <platform/log.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iconv.h>

namespace platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;

bool isSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Decodes one UTF-8 sequence at bytes[pos]. On success stores the code point
// and returns true; either way `length` is how many bytes to step over. An
// invalid sequence steps over its longest valid-looking prefix (at least one
// byte), so that each broken sequence yields one U+FFFD and resync is quick.
bool decodeUtf8At(std::string_view bytes, std::size_t pos, char32_t& codePoint, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(bytes[pos]);
    if (lead < 0x80) {
        codePoint = lead;
        length = 1;
        return true;
    }
    std::size_t need = 0;
    char32_t value = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // overlong
        if (lead == 0xED)
            high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;  // overlong
        if (lead == 0xF4)
            high = 0x8F;  // beyond U+10FFFF
    } else {
        length = 1;
        return false;
    }
    std::size_t got = 1;
    for (; got < need; ++got) {
        if (pos + got >= bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes[pos + got]);
        if (b < low || b > high)
            break;
        value = (value << 6) | (b & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    length = got;
    if (got != need)
        return false;
    codePoint = value;
    return true;
}

// The scalar value at text[pos] (a surrogate pair counts as one); lone
// surrogates and values outside Unicode become U+FFFD.
char32_t scalarAt(std::wstring_view text, std::size_t& pos)
{
    const auto c = static_cast<char32_t>(static_cast<std::uint32_t>(text[pos++]));
    if (c > kMaxCodePoint)
        return kReplacement;
    if (isHighSurrogate(c) && pos < text.size()) {
        const auto next = static_cast<char32_t>(static_cast<std::uint32_t>(text[pos]));
        if (isLowSurrogate(next)) {
            ++pos;
            return 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
        }
    }
    return isSurrogate(c) ? kReplacement : c;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16le(std::string& out, char32_t c)
{
    auto unit = [&out](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    };
    if (c < 0x10000) {
        unit(c);
    } else {
        c -= 0x10000;
        unit(0xD800 + (c >> 10));
        unit(0xDC00 + (c & 0x3FF));
    }
}

void appendUtf32le(std::string& out, char32_t c)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((c >> shift) & 0xFF);
}

char32_t readUtf32le(const char* p)
{
    char32_t c = 0;
    for (int i = 3; i >= 0; --i)
        c = (c << 8) | static_cast<unsigned char>(p[i]);
    return c;
}

class IconvConverter {
public:
    IconvConverter(const char* to, const char* from) : cd_(iconv_open(to, from))
    {
        if (!valid())
            debugLog(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~IconvConverter()
    {
        if (valid())
            iconv_close(cd_);
    }
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of input. Each input unit that cannot be converted is
    // skipped (unitSize bytes; a truncated one at the end is dropped) and
    // onInvalid() appended in its place.
    template <typename OnInvalid>
    std::string convert(std::string_view input, std::size_t unitSize, OnInvalid onInvalid)
    {
        std::string out;
        char buffer[4096];
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t rc = iconv(cd_, &in, &inLeft, &outPtr, &outLeft);
            const int error = errno;
            out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
            if (rc != static_cast<std::size_t>(-1))
                break;
            if (error == E2BIG)
                continue;
            onInvalid(out);
            if (error == EILSEQ && inLeft > unitSize) {
                in += unitSize;
                inLeft -= unitSize;
            } else {
                break;  // EINVAL: the input ends inside a sequence
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

bool isAscii(std::string_view bytes)
{
    // Eight bytes at a time: programs are mostly megabytes of ASCII.
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ULL)
            return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

// Appends the line-end rule of program text for the character at i of text
// (a CR or a NUL); the index of the last character it used.
template <typename Text>
std::size_t appendProgramSpecial(std::wstring& out, const Text& text, std::size_t i)
{
    // As the program editor cuts lines: CR LF, or a CR before anything
    // but CR or LF; a CR before another CR or at the very end stays.
    if (text[i] == '\0') {
        out += static_cast<wchar_t>(kReplacement);
        return i;
    }
    if (i + 1 < text.size() && text[i + 1] != '\r') {
        if (text[i + 1] == '\n')
            ++i;
        out += L'\n';
        return i;
    }
    out += L'\r';
    return i;
}

// Program text made from characters of one kind (ASCII bytes, or wide
// characters decoded before), each taken as it is but for CR and NUL.
template <typename Text>
std::wstring programText(const Text& source)
{
    std::wstring text;
    text.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        const auto c = source[i];
        if (c == '\r' || c == '\0')
            i = appendProgramSpecial(text, source, i);
        else
            text += static_cast<wchar_t>(c);
    }
    return text;
}

}  // namespace

bool isValidUtf8(std::string_view bytes)
{
    char32_t c = 0;
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += length)
        if (!decodeUtf8At(bytes, pos, c, length))
            return false;
    return true;
}

std::wstring utf8ToWide(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size());
    char32_t c = 0;
    std::size_t length = 0;
    for (std::size_t pos = 0; pos < bytes.size(); pos += length)
        out += static_cast<wchar_t>(decodeUtf8At(bytes, pos, c, length) ? c : kReplacement);
    return out;
}

std::string wideToUtf8(std::wstring_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        appendUtf8(out, scalarAt(text, pos));
    return out;
}

std::wstring gb18030ToWide(std::string_view bytes)
{
    std::wstring out;
    IconvConverter converter("UTF-32LE", "GB18030");
    if (!converter.valid()) {
        for (char b : bytes)
            out += static_cast<unsigned char>(b) < 0x80 ? static_cast<wchar_t>(b) : static_cast<wchar_t>(kReplacement);
        return out;
    }
    // A byte that starts no valid sequence is replaced and decoding goes on at
    // the next byte, so one bad byte does not swallow the ASCII after it.
    const std::string utf32 = converter.convert(bytes, 1, [](std::string& o) { appendUtf32le(o, kReplacement); });
    out.reserve(utf32.size() / 4);
    for (std::size_t i = 0; i + 4 <= utf32.size(); i += 4)
        out += static_cast<wchar_t>(readUtf32le(utf32.data() + i));
    return out;
}

std::string wideToGb18030(std::wstring_view text)
{
    std::string utf32;
    utf32.reserve(text.size() * 4);
    for (std::size_t pos = 0; pos < text.size();)
        appendUtf32le(utf32, scalarAt(text, pos));
    IconvConverter converter("GB18030", "UTF-32LE");
    if (!converter.valid()) {
        std::string out;
        for (std::size_t i = 0; i + 4 <= utf32.size(); i += 4) {
            const char32_t c = readUtf32le(utf32.data() + i);
            out += c < 0x80 ? static_cast<char>(c) : '?';
        }
        return out;
    }
    return converter.convert(utf32, 4, [](std::string& o) { o += '?'; });
}

std::wstring decodeAnsiText(std::string_view bytes)
{
    if (!isValidUtf8(bytes))
        return gb18030ToWide(bytes);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return utf8ToWide(bytes);
}

std::string encodeAnsiText(std::wstring_view text)
{
    return wideToUtf8(text);
}

std::wstring decodeProgramText(std::string_view bytes)
{
    // Plain ASCII needs no decoding (neither byte-order mark is ASCII).
    if (isAscii(bytes))
        return programText(bytes);
    return programText(bytes.starts_with("\xFF\xFE") ? utf16leToWide(bytes) : decodeAnsiText(bytes));
}

std::wstring utf16leToWide(std::string_view bytes)
{
    std::wstring out;
    out.reserve(bytes.size() / 2);
    const std::size_t units = bytes.size() / 2;
    auto unitAt = [&bytes](std::size_t i) {
        return static_cast<char32_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                     (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    };
    std::size_t i = 0;
    if (units > 0 && unitAt(0) == 0xFEFF)
        i = 1;
    while (i < units) {
        const char32_t c = unitAt(i++);
        if (isHighSurrogate(c) && i < units && isLowSurrogate(unitAt(i))) {
            out += static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (unitAt(i++) - 0xDC00));
        } else {
            out += static_cast<wchar_t>(isSurrogate(c) ? kReplacement : c);
        }
    }
    return out;
}

std::string wideToUtf16le(std::wstring_view text, bool withBom)
{
    std::string out;
    out.reserve(text.size() * 2 + 2);
    if (withBom)
        out += "\xFF\xFE";
    for (std::size_t pos = 0; pos < text.size();)
        appendUtf16le(out, scalarAt(text, pos));
    return out;
}

}  // namespace platform
