#include "instructions/motion_report.h"

#include "library.h"

namespace lomdrak {

bool ReportMotion(int sequenceNumber, int lineIndex, short kind, const MotionValues& values, double feed) {
    MotionCallback motion = Library().motion.load();
    if (motion == nullptr) return true;
    // The callee gets pointers to copies: nothing it writes reaches the
    // instruction.
    MotionValues v = values;
    return motion(&sequenceNumber, &lineIndex, &kind, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7],
                  &v[8], &v[9], &v[10], &v[11], &feed) != 0;
}

}  // namespace lomdrak
