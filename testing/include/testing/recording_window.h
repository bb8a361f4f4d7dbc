#pragma once
// A stand-in for a panel's window that receives the controller's
// notifications: a receiver on a message loop of its own that records each
// message (id, wParam, lParam and the texts behind them) in order of arrival,
// and gives the posted texts back as a panel does, through the function
// handed in (the controller's conFree).
#include <platform/message.h>
#include <platform/wintypes.h>

#include <mutex>
#include <string>
#include <vector>

namespace recording_window {

struct Notice {
    UINT id = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::wstring wParamText;  // the run clock's first text
    std::wstring lParamText;  // position, run-clock and alarm texts, the clamp file name
};

// Gives a posted text back to its owner.
using TextReturner = void (*)(wchar_t* text);

class RecordingWindow {
public:
    explicit RecordingWindow(TextReturner returnText = nullptr);
    ~RecordingWindow();
    RecordingWindow(const RecordingWindow&) = delete;
    RecordingWindow& operator=(const RecordingWindow&) = delete;

    HWND handle() const { return hwnd_; }
    // Waits until every message posted so far has been handled.
    void flush();
    std::vector<Notice> notices() const;
    // The notices of one id posted so far, once they have arrived.
    std::vector<Notice> arrived(UINT id);
    std::vector<UINT> ids() const;
    void clear();
    // What a sent message returns (0 until set).
    void setAnswer(LRESULT answer);
    // Unregisters the window now; later messages are dropped.
    void close();

private:
    LRESULT handle(UINT id, WPARAM wParam, LPARAM lParam);

    mutable std::mutex mutex_;
    std::vector<Notice> notices_;
    LRESULT answer_ = 0;
    TextReturner returnText_;
    platform::MessageLoop loop_;
    HWND hwnd_ = nullptr;
};

}  // namespace recording_window
