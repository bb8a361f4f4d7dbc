/*
 * Turns the command line into Options, or into nullopt with a message. parseOptions walks the
 * arguments once, a flag taking one and any other option two, and the helpers reject malformed
 * values. Scene defaults and required combinations are settled after the loop, so the order of
 * options does not matter. A repeated option overwrites its earlier value, except that clicks
 * accumulate.
 */
#include "viewer_options.h"

#include <platform/codec.h>

#include <cstdlib>
#include <sstream>

namespace engine_viewer {

namespace {

// Reads exactly count numbers with commas between them: for three, "1,2" fails at the missing
// comma and "1,2,3,4" at the leftover text. On failure out may be partly filled.
bool parseFloats(const std::string& text, float* out, int count) {
    std::istringstream in(text);
    for (int i = 0; i < count; ++i) {
        if (!(in >> out[i])) return false;
        if (i + 1 < count && in.get() != ',') return false;
    }
    return in.peek() == std::char_traits<char>::eof();
}

// Two whole numbers around separator, each within [low, high].
bool parseIntPair(const std::string& text, char separator, long low, long high, long& first, long& second) {
    const auto at = text.find(separator);
    // Refuses a missing separator and an empty side, as in "x240" or "320x".
    if (at == std::string::npos || at == 0 || at + 1 == text.size()) return false;
    char* end = nullptr;
    first = std::strtol(text.c_str(), &end, 10);
    // The first number must end right at the separator: "320x240" stops at index 3 and passes,
    // "32a0x240" stops at the letter and fails. A number too big for long is clamped by strtol and
    // then fails the range test, given the limits the callers pass.
    if (end != text.c_str() + at) return false;
    second = std::strtol(text.c_str() + at + 1, &end, 10);
    return !*end && first >= low && first <= high && second >= low && second <= high;
}

bool parseSize(const std::string& text, unsigned& width, unsigned& height) {
    // parseIntPair may write its outputs even when it fails, so locals protect the caller's
    // defaults.
    long w = 0, h = 0;
    if (!parseIntPair(text, 'x', 1, 16384, w, h)) return false;
    width = static_cast<unsigned>(w);
    height = static_cast<unsigned>(h);
    return true;
}

bool parseClick(const std::string& text, std::pair<int, int>& click) {
    long x = 0, y = 0;
    if (!parseIntPair(text, ',', -32768, 32767, x, y)) return false;
    click = {static_cast<int>(x), static_cast<int>(y)};
    return true;
}

}  // namespace

const char* usage() {
    return "usage: engine_viewer --scene lit-triangle|tree [--light-dir X,Y,Z] [--diffuse R,G,B] [--size WxH] "
           "--frames N [--screenshot FILE.png|FILE.ppm] [--shadows] [--particles] [--uncapped]\n"
           "       engine_viewer --scene text --text STRING [--size WxH] --frames N [--screenshot FILE]\n"
           "       engine_viewer --model FILE.x [--size WxH] [--shadows] [--particles] [--uncapped]\n"
           "                     [--frames N [--screenshot FILE] [--click X,Y]...]";
}

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options options;
    bool sized = false;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Yields the field to switch on, or null when the name is not a flag and so needs a value.
        if (bool* flag = name == "--shadows"     ? &options.shadows
                         : name == "--particles" ? &options.particles
                         : name == "--uncapped"  ? &options.uncapped
                                                 : nullptr) {
            *flag = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + name;
            return std::nullopt;
        }
        // The next argument is taken as the value whatever it looks like: "--text --shadows" sets
        // the text to "--shadows" and leaves shadows off.
        const std::string value = argv[++i];
        if (name == "--scene") {
            options.scene = value;
        } else if (name == "--light-dir") {
            float v[3];
            // A zero vector has no direction, so it is refused along with malformed text.
            if (!parseFloats(value, v, 3) || (v[0] == 0 && v[1] == 0 && v[2] == 0)) {
                error = "bad --light-dir: " + value;
                return std::nullopt;
            }
            options.lightDirection = {v[0], v[1], v[2]};
        } else if (name == "--diffuse") {
            float v[3];
            if (!parseFloats(value, v, 3)) {
                error = "bad --diffuse: " + value;
                return std::nullopt;
            }
            options.diffuse = {v[0], v[1], v[2], 1.0f};
        } else if (name == "--size") {
            if (!parseSize(value, options.width, options.height)) {
                error = "bad --size: " + value;
                return std::nullopt;
            }
            sized = true;
        } else if (name == "--frames") {
            char* end = nullptr;
            const long frames = std::strtol(value.c_str(), &end, 10);
            // Trailing characters are caught by *end; an empty value parses as 0 and fails the
            // lower bound.
            if (*end || frames <= 0 || frames > 100000) {
                error = "bad --frames: " + value;
                return std::nullopt;
            }
            options.frames = static_cast<unsigned>(frames);
            options.framesGiven = true;
        } else if (name == "--text") {
            options.text = platform::utf8ToWide(value);
        } else if (name == "--model") {
            options.model = value;
        } else if (name == "--click") {
            std::pair<int, int> click;
            if (!parseClick(value, click)) {
                error = "bad --click: " + value;
                return std::nullopt;
            }
            options.clicks.push_back(click);
        } else if (name == "--screenshot") {
            options.screenshot = value;
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
    }
    // Returns before the model checks, so --model and --click are accepted here without being
    // examined.
    if (options.scene == "text") {
        // The text scene is laid out for the program's usual view.
        if (!sized) {
            // sized, not a comparison with the defaults, decides this, so an explicit 320x240 is
            // kept.
            options.width = 800;
            options.height = 600;
        }
        return options;
    }
    // --model alone selects the model scene, but an explicit --scene wins: with "--scene tree" the
    // scene stays tree.
    if (options.scene.empty() && !options.model.empty()) options.scene = "model";
    if (options.scene == "model") {
        if (options.model.empty()) {
            error = "no --model";
            return std::nullopt;
        }
        // Without --frames the model scene runs until it is closed and never sends the clicks.
        if (!options.clicks.empty() && !options.framesGiven) {
            error = "--click needs --frames";
            return std::nullopt;
        }
        // A window a person can look at.
        if (!sized) {
            options.width = 800;
            options.height = 600;
        }
        return options;
    }
    if (options.scene != "lit-triangle" && options.scene != "tree") {
        error = options.scene.empty() ? "no --scene" : "unknown scene " + options.scene;
        return std::nullopt;
    }
    return options;
}

}  // namespace engine_viewer
