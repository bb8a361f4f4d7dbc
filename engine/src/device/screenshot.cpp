/*
 * Encodes a frame of 32-bit pixels as PPM or PNG, chosen by the file name's ending, and writes it
 * to disk. The whole picture is built in memory first and then handed to an atomic file
 * replacement, so an encoding failure leaves an existing file untouched. Failures return false
 * with a message in error.
 */
#include <engine/screenshot.h>

#include <platform/paths.h>

#include <QBuffer>
#include <QImage>

namespace engine {

namespace {

// Lower-cases the text but not the suffix, so suffix must be given in lower case: "SHOT.PNG"
// matches ".png". The size check comes first because std::equal would otherwise read past the
// start of a shorter text.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

std::string ppmBytes(const std::vector<std::uint32_t>& pixels, unsigned width, unsigned height) {
    std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    bytes.reserve(bytes.size() + pixels.size() * 3);
    for (std::uint32_t p : pixels) {
        // Pixels are 0xAARRGGBB and PPM wants red, green, blue: 0x80FF4000 becomes FF 40 00, and
        // alpha is dropped.
        bytes += static_cast<char>((p >> 16) & 0xFF);
        bytes += static_cast<char>((p >> 8) & 0xFF);
        bytes += static_cast<char>(p & 0xFF);
    }
    return bytes;
}

std::string pngBytes(const std::vector<std::uint32_t>& pixels, unsigned width, unsigned height) {
    // QImage wraps the vector's memory without copying, so pixels must hold at least width *
    // height entries.
    QImage image(reinterpret_cast<const uchar*>(pixels.data()), static_cast<int>(width), static_cast<int>(height),
                 static_cast<qsizetype>(width) * 4, QImage::Format_ARGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The frame's alpha is whatever blending left; the picture is opaque.
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG")) return {};
    return bytes.toStdString();
}

}  // namespace

bool saveScreenshot(const std::string& file, const std::vector<std::uint32_t>& pixels, unsigned width,
                    unsigned height, std::string& error) {
    std::string bytes;
    if (endsWith(file, ".ppm")) {
        bytes = ppmBytes(pixels, width, height);
    } else if (endsWith(file, ".png")) {
        bytes = pngBytes(pixels, width, height);
        if (bytes.empty()) {
            error = "cannot encode PNG";
            return false;
        }
    } else {
        error = "screenshot name must end in .png or .ppm: " + file;
        return false;
    }
    std::error_code ec;
    if (!platform::replaceFileAtomically(file, bytes, ec)) {
        error = "cannot write " + file + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine
