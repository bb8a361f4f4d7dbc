/*
 * Turns command-line words into DemoOptions, or into an error text and no value. ParseDemoOptions
 * takes names and values in pairs and notes whether a stock, a tool and a path were given. It
 * checks their combination only after the last pair, so options may come in any order. Number and
 * Numbers do the strict text conversion.
 */
#include "demo_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

const char* const kDemoUsage =
    "usage: stock_cut_demo --block WxHxL | --cylinder RxH [--split N] [--quality Q]\n"
    "                      --flat D | --ball D --path \"x,y,z;...\" [--dump-heights FILE] [--write OUT.wp]\n"
    "       stock_cut_demo --read FILE.wp [--flat D | --ball D --path \"x,y,z;...\"]\n"
    "                      [--dump-heights FILE] [--write OUT.wp]\n";

namespace {

// A whole text as one finite number.
bool Number(const std::string& text, double& value) {
    if (text.empty()) return false;
    // strtod sets errno on a range error but doesn't clear it on success, so an old value would
    // fail a good number.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // Comparing end with the end of the text rejects trailing characters, as in "4mm"; isfinite
    // rejects "inf" and "nan".
    return errno == 0 && end == text.c_str() + text.size() && std::isfinite(value);
}

// Numbers separated by one character, exactly count of them.
bool Numbers(const std::string& text, char separator, std::size_t count, std::vector<double>& values) {
    values.clear();
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        double v = 0.0;
        if (!Number(part, v)) return false;
        values.push_back(v);
    }
    // getline yields no empty part after a final separator, so "1x2x3x" would count as three
    // values without the second test. Empty text already fails the count, before back() is
    // reached.
    return values.size() == count && text.back() != separator;
}

}  // namespace

std::optional<DemoOptions> ParseDemoOptions(const std::vector<std::string>& arguments, std::string& error) {
    DemoOptions options;
    options.stock.splitCount = 4;
    options.stock.quality = 1.0f;
    bool shape = false, tool = false, path = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Every option takes a value, so a last word without a partner fails before its name is
        // looked at.
        if (i + 1 >= arguments.size()) {
            error = name + ": unknown option or missing value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        std::vector<double> v;
        double number = 0.0;
        if (name == "--block") {
            // The comma expression stores the message and then yields nullopt as the return value,
            // a form repeated below.
            if (!Numbers(value, 'x', 3, v)) return error = "--block: expected WxHxL", std::nullopt;
            options.stock.shape = 0;
            options.stock.width = static_cast<float>(v[0]);
            options.stock.height = static_cast<float>(v[1]);
            options.stock.length = static_cast<float>(v[2]);
            shape = true;
        } else if (name == "--cylinder") {
            if (!Numbers(value, 'x', 2, v)) return error = "--cylinder: expected RxH", std::nullopt;
            options.stock.shape = 1;
            options.stock.radius = static_cast<float>(v[0]);
            options.stock.height = static_cast<float>(v[1]);
            shape = true;
        } else if (name == "--split") {
            // The range is tested on the double, before the cast to int. "4.0" and "1e2" pass as
            // whole numbers.
            if (!Number(value, number) || number != std::floor(number) || number < 1 || number > 100000)
                return error = "--split: expected a whole number from 1", std::nullopt;
            options.stock.splitCount = static_cast<int>(number);
        } else if (name == "--quality") {
            if (!Number(value, number) || number <= 0) return error = "--quality: expected a positive number", std::nullopt;
            options.stock.quality = static_cast<float>(number);
        } else if (name == "--flat" || name == "--ball") {
            if (!Number(value, number) || number <= 0) return error = name + ": expected a positive diameter", std::nullopt;
            options.ball = name == "--ball";
            options.diameter = number;
            tool = true;
        } else if (name == "--path") {
            std::stringstream stream(value);
            std::string tip;
            // Repeated --path options append to one list. One trailing ';' is accepted, but an
            // empty tip between two others is an error.
            while (std::getline(stream, tip, ';')) {
                if (!Numbers(tip, ',', 3, v)) return error = "--path: expected x,y,z;x,y,z;...", std::nullopt;
                options.path.push_back({v[0], v[1], v[2]});
            }
            if (options.path.empty()) return error = "--path: expected at least one tip", std::nullopt;
            path = true;
        } else if (name == "--dump-heights") {
            options.dumpHeights = value;
        } else if (name == "--read") {
            options.read = value;
        } else if (name == "--write") {
            options.write = value;
        } else {
            error = name + ": unknown option";
            return std::nullopt;
        }
    }
    // A file to read stands in for the stock options. Tool and path must then be both present or
    // both absent, which is what tool != path tests.
    if (!options.read.empty()) {
        if (shape) return error = "--read replaces --block and --cylinder", std::nullopt;
        if (tool != path) return error = "a tool (--flat or --ball) and --path go together", std::nullopt;
        return options;
    }
    if (!shape || !tool || !path) {
        error = "a stock (--block or --cylinder), a tool (--flat or --ball) and --path are needed";
        return std::nullopt;
    }
    return options;
}
