/*
 * Counts what a parse spends against separate limits and latches a flag once one is passed.
 * Repeats and size share one flag; path points have their own, which BeginPathBuild clears.
 */
#include "program/parse_budget.h"

bool ParseBudget::Take(long& used, long limit, std::size_t n) {
    const long left = used < limit ? limit - used : 0;
    if (n > static_cast<std::size_t>(left)) {
        // With limit 10 and 8 used, a request for 3 is refused and used becomes 10, so a later
        // request for 1 fails too.
        used = used > limit ? used : limit;
        return false;
    }
    used += static_cast<long>(n);
    return true;
}

bool ParseBudget::TakeLine(std::vector<bool>* seen, int line, bool& repeated) {
    // Without a record, or with a negative line, the block counts as repeated.
    repeated = true;
    if (seen != nullptr && line >= 0) {
        const auto index = static_cast<std::size_t>(line);
        if (index >= seen->size()) seen->resize(index + 1, false);
        repeated = (*seen)[index];
        (*seen)[index] = true;
    }
    return !repeated || TakeRepeats(1);
}

bool ParseBudget::TakeRepeats(std::size_t n) {
    if (Take(repeatsUsed_, repeatLimit_, n)) return true;
    exhausted_ = true;
    return false;
}

bool ParseBudget::TakeSize(std::size_t n) {
    if (Take(sizeUsed_, sizeLimit_, n)) return true;
    exhausted_ = true;
    return false;
}

void ParseBudget::BeginPathBuild() {
    pathPointsUsed_ = 0;
    pathExhausted_ = false;
}

bool ParseBudget::TakePathPoints(std::size_t n) {
    if (Take(pathPointsUsed_, pathPointLimit_, n)) return true;
    pathExhausted_ = true;
    return false;
}
