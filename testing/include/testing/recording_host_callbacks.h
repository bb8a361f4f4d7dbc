#pragma once
// Recording stand-ins for the six callbacks a host hands to the controller.
// Records are process-wide and guarded by a mutex; call ResetHostCalls() at
// the start of each test.
#include <string>
#include <vector>

namespace recording_host {

struct HostCall {
    std::string callback;  // "redraw", "soundCtrl", "soundVol", "coolant", "chips", "msDirection"
    int first = 0;         // kind, on or state
    int second = 0;        // on or volume, for the two sound callbacks
    bool operator==(const HostCall&) const = default;
};

int RecordRedraw(double elapsedSeconds);
void RecordSoundCtrl(unsigned char kind, int on);
void RecordSoundVol(unsigned char kind, int volume);
void RecordCoolant(int on);
void RecordChips(int on);
void RecordMSDirection(unsigned char* spindleState);

void ResetHostCalls();
std::vector<HostCall> HostCalls();
// The calls of one callback, in order.
std::vector<HostCall> HostCallsOf(const std::string& callback);

}  // namespace recording_host
