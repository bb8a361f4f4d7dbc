// soundgen <folder>: writes the machine's sounds into folder.
#include "machine_sounds.h"
#include "wave_writer.h"

#include <platform/paths.h>

#include <cstdio>
#include <system_error>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <output folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    for (const soundgen::MachineSound& sound : soundgen::MachineSounds()) {
        // Each sound is scaled on its own, so its loudest sample lands near 0.7 x 32767 = 22937.
        const std::string bytes =
            soundgen::WaveFileBytes(soundgen::ToPcm16(sound.signal, 0.7f), static_cast<std::uint32_t>(soundgen::kRate));
        std::error_code ec;
        // The first failure ends the run with 1, and sounds written before it stay in the folder.
        // Wrong usage returns 2 instead.
        if (!platform::replaceFileAtomically(folder / sound.fileName, bytes, ec)) {
            std::fprintf(stderr, "soundgen: cannot write %s: %s\n", (folder / sound.fileName).c_str(),
                         ec.message().c_str());
            return 1;
        }
    }
    return 0;
}
