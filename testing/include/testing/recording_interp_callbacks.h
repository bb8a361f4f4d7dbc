#pragma once
// Recording stand-ins for what the machine controller hands to the NC
// interpreter: its four callbacks and the progress window of its loading
// dialog. Records are process-wide and guarded by a mutex; call
// ResetInterpreterRecords() at the start of each test.
#include <platform/message.h>
#include <platform/wintypes.h>

#include <array>
#include <mutex>
#include <string>
#include <vector>

namespace recording_interp {

struct MotionRecord {
    int nNumber = 0;
    int lineIndex = 0;
    short instructionType = 0;
    std::array<double, 12> values{};  // values 1 to 12 at indices 0 to 11
    double feed = 0.0;
};

struct ErrorRecord {
    std::wstring programName;
    int lineIndex = 0;
    int nNumber = 0;
    std::wstring text;
};

struct AxisPositionRecord {
    int axis = 0;
    double value = 0.0;
};

struct OffsetRecord {
    unsigned char toolNumber = 0;
};

// The callbacks, with the interpreter's callback signatures.
int RecordMotion(int* nNumber, int* lineIndex, short* instructionType, double* value1, double* value2,
                 double* value3, double* value4, double* value5, double* value6, double* value7,
                 double* value8, double* value9, double* value10, double* value11, double* value12,
                 double* feed);
void RecordError(const wchar_t* programName, int* lineIndex, int* nNumber, const wchar_t* errorText);
void RecordAxisPosition(int* axis, double* value);
// Answers with the point set by SetOffsetAnswer (0, 0, 0 after a reset).
void RecordOffset(unsigned char* toolNumber, double* x, double* y, double* z);

// What RecordMotion returns (1 after a reset).
void SetMotionResult(int result);
void SetOffsetAnswer(double x, double y, double z);

void ResetInterpreterRecords();
std::vector<MotionRecord> MotionRecords();
std::vector<ErrorRecord> ErrorRecords();
std::vector<AxisPositionRecord> AxisPositionRecords();
std::vector<OffsetRecord> OffsetRecords();

struct MessageRecord {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    bool operator==(const MessageRecord&) const = default;
};

// A window on a message loop of its own that records every message it gets,
// in order of arrival.
class RecordingProgressWindow {
public:
    RecordingProgressWindow();
    ~RecordingProgressWindow();
    RecordingProgressWindow(const RecordingProgressWindow&) = delete;
    RecordingProgressWindow& operator=(const RecordingProgressWindow&) = delete;

    HWND handle() const { return hwnd_; }
    // Waits until every message posted so far has been handled.
    void flush();
    std::vector<MessageRecord> messages() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<MessageRecord> messages_;
    platform::MessageLoop loop_;
    HWND hwnd_ = nullptr;
};

}  // namespace recording_interp
