#pragma once
// The one place where the replay reaches the controller: a motion report
// through the MotionCallback given to Code_Initialize.
#include <array>

namespace lomdrak {

using MotionValues = std::array<double, 12>;

// The feed every rapid move is reported with.
inline constexpr double kRapidFeed = 3000.0;

// Calls the MotionCallback with the sequence number, line index, kind, the
// twelve values and the feed; its answer (0 asks to stop) as a bool. Without
// a callback the run goes on (true).
bool ReportMotion(int sequenceNumber, int lineIndex, short kind, const MotionValues& values, double feed);

}  // namespace lomdrak
