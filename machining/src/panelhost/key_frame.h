#pragma once
// The 4-byte frames of the serial key panel, and the assembly of the byte
// stream the port delivers into them. The bytes of an incomplete frame wait
// for the rest; when that has not come within kStaleFrameAge of listening
// the bytes are dropped, which finds the frame boundary again after line noise.
#include <array>
#include <chrono>
#include <cstddef>
#include <vector>

using KeyFrame = std::array<unsigned char, 4>;

class KeyFrameAssembler {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kStaleFrameAge{100};

    // The frames completed by bytes received at now, in order.
    std::vector<KeyFrame> Add(const unsigned char* bytes, std::size_t count, Clock::time_point now);
    // Drops an incomplete frame that has waited too long by now.
    void DropStale(Clock::time_point now);
    // The reader listens again from now on: the time it spent away (handling
    // frames) is no silence of the device.
    void ListeningFrom(Clock::time_point now);
    std::size_t Pending() const { return filled_; }

private:
    KeyFrame partial_{};
    std::size_t filled_ = 0;
    Clock::time_point started_;
};
