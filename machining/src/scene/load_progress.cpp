/*
 * Stores each new value before raising the change count, so a woken waiter reads the new state.
 */
#include "scene/load_progress.h"

void LoadProgress::Advance(int steps) {
    steps_.fetch_add(steps);
    Changed();
}

void LoadProgress::Finish() {
    done_.store(true);
    Changed();
}

void LoadProgress::Reset() {
    steps_.store(0);
    done_.store(false);
    Changed();
}

void LoadProgress::Changed() {
    changes_.fetch_add(1);
    changes_.notify_all();
}
