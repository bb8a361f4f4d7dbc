/*
 * Stands in for the host's callbacks: each one turns its arguments into a HostCall and appends it
 * to one process-wide list under a mutex. The list outlives a single test, so ResetHostCalls has
 * to run between tests that count calls.
 */
#include <testing/recording_host_callbacks.h>

#include <mutex>

namespace recording_host {

namespace {

struct Calls {
    std::mutex mutex;
    std::vector<HostCall> calls;
};

Calls& calls()
{
    static Calls instance;
    return instance;
}

void record(HostCall call)
{
    auto& c = calls();
    std::lock_guard lock(c.mutex);
    c.calls.push_back(std::move(call));
}

}  // namespace

int RecordRedraw(double elapsedSeconds)
{
    // Whole milliseconds, cut towards zero: 0.0169 s is recorded as 16.
    record({"redraw", static_cast<int>(elapsedSeconds * 1000.0), 0});
    return 0;
}

void RecordSoundCtrl(unsigned char kind, int on)
{
    record({"soundCtrl", kind, on});
}

void RecordSoundVol(unsigned char kind, int volume)
{
    record({"soundVol", kind, volume});
}

void RecordCoolant(int on)
{
    record({"coolant", on, 0});
}

void RecordChips(int on)
{
    record({"chips", on, 0});
}

void RecordMSDirection(unsigned char* spindleState)
{
    // A null pointer is recorded as -1, a value no unsigned char can hold.
    record({"msDirection", spindleState != nullptr ? *spindleState : -1, 0});
}

void ResetHostCalls()
{
    auto& c = calls();
    std::lock_guard lock(c.mutex);
    c.calls.clear();
}

std::vector<HostCall> HostCalls()
{
    auto& c = calls();
    std::lock_guard lock(c.mutex);
    return c.calls;
}

std::vector<HostCall> HostCallsOf(const std::string& callback)
{
    std::vector<HostCall> of;
    // Filters a copy, so the lock is not held while comparing.
    for (const HostCall& call : HostCalls()) {
        if (call.callback == callback)
            of.push_back(call);
    }
    return of;
}

}  // namespace recording_host
