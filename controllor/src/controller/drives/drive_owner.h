#pragma once
// What an axis drive asks of the controller that owns it: the three hooks
// (move the machine model, fixture collision test, stock contact test) and
// what a manual travel needs (the stop request, the motion clock). The
// controller implements it; drive tests use a double.
namespace platform {
class MotionClock;
}

// Drive results and codes.
constexpr int kNoAxisCode = 255;  // no alarm; also the move hook's "nothing to report"
constexpr int kQuitStep = 0xffff; // LockedStep after the quit flag rose
// A real-time loop takes one step, then paces until this much later (or
// less, see MotionClock), so it steps about once a millisecond.
constexpr double kPassInterval = 0.001;

class DriveOwner {
public:
    virtual ~DriveOwner() = default;
    // Moves the machine parts of the axis by delta (called under the engine
    // mutex); returns a motion code or kNoAxisCode.
    virtual int MoveAxisParts(unsigned char axis, double delta) = 0;
    // True when a step of that length (not negative) toward minus or plus
    // must not be taken as asked; code receives the alarm code, if any.
    virtual bool CollisionTest(unsigned char axis, unsigned char towardMinus, double step, int& code) = 0;
    virtual bool StockContactTest(unsigned char axis, unsigned char towardMinus, double step, int& code) = 0;
    // The operator asked a JOG or REF travel to stop.
    virtual bool IsManualStop() const = 0;
    virtual platform::MotionClock& Clock() = 0;
};
