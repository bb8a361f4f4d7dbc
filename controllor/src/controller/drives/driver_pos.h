#pragma once
// CDriverPos: one position readout of an axis. Posts the value as text to
// the system window, only when the text differs from the last one it posted.
// Used by its drive under the engine mutex.
#include <platform/wintypes.h>

#include <array>

class CDriverPos {
public:
    static constexpr int kTextLength = 32;

    CDriverPos(UINT messageId, bool diameter) : messageId_(messageId), diameter_(diameter) {}
    virtual ~CDriverPos() = default;

    // Posts "%9.3lf" of value (doubled for a diameter readout) with wParam
    // the axis. Nothing while the system window is not a window.
    virtual void Post(unsigned char axis, double value);
    // The next Post is sent whatever its text.
    void Forget() { lastText_.fill(L'\0'); }
    UINT MessageId() const { return messageId_; }

private:
    UINT messageId_;
    std::array<wchar_t, kTextLength> lastText_{};
    bool diameter_;
};

// The readout text of a value: "%9.3lf", cut to fit the text, whatever the value.
void FormatReadout(double value, wchar_t (&text)[CDriverPos::kTextLength]);
