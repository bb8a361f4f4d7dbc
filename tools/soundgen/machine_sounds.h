#pragma once
// The machine's five sounds. The looping ones (spindle, jog, machining) hold
// whole periods of every tone and cross-faded noise, so that they repeat
// without a click.
#include "synth.h"

#include <string>
#include <vector>

namespace soundgen {

struct MachineSound {
    std::string fileName;
    bool looping;
    Signal signal;
};

std::vector<MachineSound> MachineSounds();

}  // namespace soundgen
