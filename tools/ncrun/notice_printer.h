#pragma once
// The system window of ncrun: prints each notification as it arrives, one
// line "N <id> <wParam> <lParam or its text>", and gives the posted texts
// back. A program text's wParam (a word table) is printed as its line count.
#include <platform/message.h>
#include <platform/wintypes.h>

#include <atomic>
#include <cstdio>

class NoticePrinter {
public:
    explicit NoticePrinter(std::FILE* out);
    ~NoticePrinter();
    NoticePrinter(const NoticePrinter&) = delete;
    NoticePrinter& operator=(const NoticePrinter&) = delete;

    HWND handle() const { return hwnd_; }
    // Waits until every notification posted so far is printed.
    void flush();
    // Whether an alarm was raised since the printer was made.
    bool SawAlarm() const { return sawAlarm_; }

private:
    LRESULT Print(UINT id, WPARAM wParam, LPARAM lParam);

    std::FILE* out_;
    std::atomic<bool> sawAlarm_{false};
    platform::MessageLoop loop_;
    HWND hwnd_ = nullptr;
};
