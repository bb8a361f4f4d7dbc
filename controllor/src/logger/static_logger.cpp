// The library's logger, made when the library is loaded so that the log
// folder exists from the start.
#include <controllor/logger.h>

namespace {

const LOGGER::CLogger staticLogger(0, 4, LOGGER::DefaultLogFolder(), "");

}  // namespace
