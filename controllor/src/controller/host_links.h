#pragma once
// What the host hands to the controller: the two windows that receive its
// notifications, the engine mutex and six callbacks. One instance for the
// library's lifetime; every field is null until the host sets it. Fields are
// atomic because the host sets them on its UI thread while worker threads and
// the redraw thread read them.
#include <controllor/con.h>

#include <atomic>

struct HOSTLINKS {
    std::atomic<HWND> systemWindow{nullptr};
    std::atomic<HWND> controlWindow{nullptr};
    std::atomic<EngineMutexHandle*> engineMutex{nullptr};
    std::atomic<RedrawCallback> redraw{nullptr};  // stored, never called
    std::atomic<SoundCtrlCallback> soundCtrl{nullptr};
    std::atomic<SoundVolCallback> soundVol{nullptr};
    std::atomic<CoolantCallback> coolant{nullptr};
    std::atomic<ChipsCallback> chips{nullptr};
    std::atomic<MSDirectionCallback> msDirection{nullptr};

    // Each is a no-op while its callback is null.
    void CallSoundCtrl(unsigned char kind, unsigned char on) const;
    void CallSoundVol(unsigned char kind, int volume) const;
    void CallCoolant(unsigned char on) const;
    void CallChips(unsigned char on) const;
    void CallMSDirection(unsigned char* state) const;

    // Posts to the system window; dropped when none is registered.
    void PostToSystem(UINT msg, WPARAM wParam, LPARAM lParam) const;
    // Posts to the control window when one is set.
    void PostToControl(UINT msg, WPARAM wParam, LPARAM lParam) const;
    // Sends to the system window and waits for its answer (0 without one).
    // Never call it while holding the engine mutex: the window's thread may
    // be waiting for that mutex.
    LRESULT SendToSystem(UINT msg, WPARAM wParam, LPARAM lParam) const;

    // The engine mutex the host handed over; null before conSetMutex.
    platform::RecursiveMutex* EngineMutex() const;

    // Forgets windows, mutex and callbacks (tests and shut-down).
    void Clear();
};

// Sound kinds shared with the host's sound table.
enum SoundKind : unsigned char {
    kSoundSpindle = 0,
    kSoundDoor = 1,
    kSoundMagazine = 2,
    kSoundFeedMotion = 3,
    kSoundCutting = 4,
};

HOSTLINKS& HostLinks();
