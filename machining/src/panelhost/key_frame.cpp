/*
 * Cuts a byte stream into 4-byte frames, keeping an unfinished frame between calls and dropping it
 * when its time runs out.
 */
#include "panelhost/key_frame.h"

std::vector<KeyFrame> KeyFrameAssembler::Add(const unsigned char* bytes, std::size_t count, Clock::time_point now) {
    DropStale(now);
    std::vector<KeyFrame> frames;
    // Six bytes into an empty buffer give one frame and leave two waiting.
    for (std::size_t i = 0; i < count; ++i) {
        if (filled_ == 0) started_ = now;
        partial_[filled_++] = bytes[i];
        if (filled_ == partial_.size()) {
            frames.push_back(partial_);
            filled_ = 0;
        }
    }
    return frames;
}

void KeyFrameAssembler::DropStale(Clock::time_point now) {
    if (filled_ != 0 && now - started_ > kStaleFrameAge) filled_ = 0;
}

void KeyFrameAssembler::ListeningFrom(Clock::time_point now) {
    if (filled_ != 0) started_ = now;
}
