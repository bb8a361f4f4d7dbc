#pragma once
// Text codecs. "Narrow" text in this program is UTF-8. Text files that older
// tools wrote in a Chinese Windows code page are decoded as GB18030 when they
// are not valid UTF-8.
#include <string>
#include <string_view>

namespace platform {

bool isValidUtf8(std::string_view bytes);

// Invalid sequences become U+FFFD.
std::wstring utf8ToWide(std::string_view bytes);
// Lone surrogates and values beyond U+10FFFF become U+FFFD.
std::string wideToUtf8(std::wstring_view text);

std::wstring gb18030ToWide(std::string_view bytes);
std::string wideToGb18030(std::wstring_view text);

// Decodes a text file written in the "ANSI" family: UTF-8 (a UTF-8 BOM is
// dropped) when the bytes are valid UTF-8, otherwise GB18030.
std::wstring decodeAnsiText(std::string_view bytes);
// Encodes text for such a file: always UTF-8, without BOM.
std::string encodeAnsiText(std::wstring_view text);

// An NC program file: UTF-16LE when it begins with that byte-order mark,
// otherwise the "ANSI" family above. CR LF and a lone CR both end a line and
// are read as LF (a CR before another CR or at the very end stays, as in the
// program editor). A NUL becomes U+FFFD, so that the text stays one C string
// and the reader can name the line that held it.
std::wstring decodeProgramText(std::string_view bytes);

// UTF-16LE with or without a byte-order mark (a leading U+FEFF is dropped).
// An odd trailing byte is ignored; unpaired surrogates become U+FFFD.
std::wstring utf16leToWide(std::string_view bytes);
std::string wideToUtf16le(std::wstring_view text, bool withBom);

}  // namespace platform
