// An effect file as effects read it: a parse either fails with a line or
// gives techniques that each hold passes with both shader bodies.
#include "effect/effect_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::effect::EffectDescription description;
    std::string error;
    if (!engine::effect::ParseEffectText(text, &description, &error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    if (description.techniques.empty()) std::abort();
    for (const auto& technique : description.techniques) {
        if (technique.passes.empty()) std::abort();
        for (const auto& pass : technique.passes)
            if (pass.vertexLine == 0 || pass.fragmentLine == 0) std::abort();
    }
    return 0;
}
