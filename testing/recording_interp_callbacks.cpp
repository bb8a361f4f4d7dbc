/*
 * Stands in for the interpreter's callbacks and its progress window, recording what arrives for a
 * test to read back. The callbacks share one process-wide set of records under a mutex, together
 * with the answers they give, which a test sets beforehand. Readers get copies, so a test can
 * inspect them while another thread still records. The progress window keeps its own messages,
 * received on its own loop, and flush has to come before messages when posted ones must be
 * included.
 */
#include <testing/recording_interp_callbacks.h>

#include <future>

namespace recording_interp {

namespace {

struct Records {
    std::mutex mutex;
    std::vector<MotionRecord> motions;
    std::vector<ErrorRecord> errors;
    std::vector<AxisPositionRecord> axisPositions;
    std::vector<OffsetRecord> offsets;
    // What RecordMotion returns until SetMotionResult changes it; ResetInterpreterRecords has to
    // restore the same value.
    int motionResult = 1;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double offsetZ = 0.0;
};

Records& records() {
    static Records instance;
    return instance;
}

// A null pointer reads as 0.0, so a record does not tell a missing value from a zero one.
double valueOf(const double* value) { return value != nullptr ? *value : 0.0; }

}  // namespace

int RecordMotion(int* nNumber, int* lineIndex, short* instructionType, double* value1, double* value2,
                 double* value3, double* value4, double* value5, double* value6, double* value7,
                 double* value8, double* value9, double* value10, double* value11, double* value12,
                 double* feed) {
    // The values are copied out of the caller's pointers here, so the record stays valid when the
    // caller reuses its variables.
    MotionRecord record;
    record.nNumber = nNumber != nullptr ? *nNumber : 0;
    record.lineIndex = lineIndex != nullptr ? *lineIndex : 0;
    record.instructionType = instructionType != nullptr ? *instructionType : short{0};
    const double* values[12] = {value1, value2, value3, value4, value5, value6,
                                value7, value8, value9, value10, value11, value12};
    for (size_t i = 0; i < 12; ++i) record.values[i] = valueOf(values[i]);
    record.feed = valueOf(feed);
    auto& r = records();
    std::lock_guard lock(r.mutex);
    r.motions.push_back(record);
    return r.motionResult;
}

void RecordError(const wchar_t* programName, int* lineIndex, int* nNumber, const wchar_t* errorText) {
    ErrorRecord record;
    record.programName = programName != nullptr ? programName : L"";
    record.lineIndex = lineIndex != nullptr ? *lineIndex : 0;
    record.nNumber = nNumber != nullptr ? *nNumber : 0;
    record.text = errorText != nullptr ? errorText : L"";
    auto& r = records();
    std::lock_guard lock(r.mutex);
    r.errors.push_back(std::move(record));
}

void RecordAxisPosition(int* axis, double* value) {
    auto& r = records();
    std::lock_guard lock(r.mutex);
    r.axisPositions.push_back({axis != nullptr ? *axis : 0, valueOf(value)});
}

void RecordOffset(unsigned char* toolNumber, double* x, double* y, double* z) {
    auto& r = records();
    std::lock_guard lock(r.mutex);
    r.offsets.push_back({toolNumber != nullptr ? *toolNumber : static_cast<unsigned char>(0)});
    // Written under the lock that SetOffsetAnswer takes, so x, y and z come from one answer and
    // not from a mix of two. A null output is skipped.
    if (x != nullptr) *x = r.offsetX;
    if (y != nullptr) *y = r.offsetY;
    if (z != nullptr) *z = r.offsetZ;
}

void SetMotionResult(int result) {
    auto& r = records();
    std::lock_guard lock(r.mutex);
    r.motionResult = result;
}

void SetOffsetAnswer(double x, double y, double z) {
    auto& r = records();
    std::lock_guard lock(r.mutex);
    r.offsetX = x;
    r.offsetY = y;
    r.offsetZ = z;
}

// Puts back the default answers as well as emptying the lists, so a result set by one test does
// not leak into the next.
void ResetInterpreterRecords() {
    auto& r = records();
    std::lock_guard lock(r.mutex);
    r.motions.clear();
    r.errors.clear();
    r.axisPositions.clear();
    r.offsets.clear();
    r.motionResult = 1;
    r.offsetX = r.offsetY = r.offsetZ = 0.0;
}

std::vector<MotionRecord> MotionRecords() {
    auto& r = records();
    std::lock_guard lock(r.mutex);
    return r.motions;
}

std::vector<ErrorRecord> ErrorRecords() {
    auto& r = records();
    std::lock_guard lock(r.mutex);
    return r.errors;
}

std::vector<AxisPositionRecord> AxisPositionRecords() {
    auto& r = records();
    std::lock_guard lock(r.mutex);
    return r.axisPositions;
}

std::vector<OffsetRecord> OffsetRecords() {
    auto& r = records();
    std::lock_guard lock(r.mutex);
    return r.offsets;
}

RecordingProgressWindow::RecordingProgressWindow() {
    loop_.start();
    hwnd_ = platform::registerWindow(loop_, [this](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        std::lock_guard lock(mutex_);
        messages_.push_back({message, wParam, lParam});
        return 0;
    });
}

RecordingProgressWindow::~RecordingProgressWindow() {
    // Unregistered before the loop stops and the members go, because the handler uses this
    // object's mutex and list.
    platform::unregisterWindow(hwnd_);
    loop_.stop();
}

void RecordingProgressWindow::flush() {
    std::promise<void> done;
    auto handled = done.get_future();
    // The marker refers to the local promise, which the wait keeps alive until it has run. If the
    // loop refuses the marker, nothing would ever fulfil the promise, so there is no wait.
    if (loop_.dispatch([&done] { done.set_value(); })) handled.wait();
}

std::vector<MessageRecord> RecordingProgressWindow::messages() const {
    std::lock_guard lock(mutex_);
    return messages_;
}

void RecordingProgressWindow::clear() {
    std::lock_guard lock(mutex_);
    messages_.clear();
}

}  // namespace recording_interp
