#pragma once
// Texts the controller posts as message parameters (position readouts, run
// clock). A posted text belongs to the pool until the receiving window hands
// it back with conFree.
//
// A text is never freed while its message may still be delivered: the pool
// frees a text when it is given back, at once when its message could not be
// posted, at FreeAll only when its window is gone (an unregistered window's
// queued messages are dropped), and the rest when the library unloads.
//
// A slow receiver cannot pile texts up without bound: each readout (window,
// message and axis; the run clock per window) has at most kMaxUndelivered
// texts out at a time. A newer text beyond that is held back unposted, and
// replaces the one held back before it (which nobody has seen, so it is
// freed at once); when the receiver gives a text of that readout back, the
// held one is posted. So a receiver always ends up with the latest value.
#include <platform/wintypes.h>

#include <cstddef>
#include <map>
#include <mutex>
#include <tuple>
#include <unordered_map>

class CPostedStringPool {
public:
    static constexpr std::size_t kTextLength = 32;
    // Texts of one readout posted and not yet given back.
    static constexpr int kMaxUndelivered = 256;

    CPostedStringPool() = default;
    ~CPostedStringPool();
    CPostedStringPool(const CPostedStringPool&) = delete;
    CPostedStringPool& operator=(const CPostedStringPool&) = delete;

    // A zeroed text of kTextLength characters for a poster to fill.
    static wchar_t* NewText();
    // Frees a text that was never handed to the pool.
    static void DeleteText(wchar_t* text);

    // Posts msg to window with lParam the text; with count 2 wParam is a text
    // as well. The texts belong to the pool from here on.
    void Post(HWND window, UINT msg, WPARAM wParam, wchar_t* lParamText, int count);
    // Frees the entry equal to text; any other pointer is ignored.
    void Free(const wchar_t* text);
    // Frees the texts whose window no longer exists.
    void FreeAll();
    // Texts held: out with their windows and held back.
    std::size_t Count() const;

private:
    // One readout: its window, message and (for one text) its wParam.
    using Readout = std::tuple<HWND, UINT, WPARAM>;
    struct Message {
        HWND window = nullptr;
        UINT msg = 0;
        WPARAM wParam = 0;
        wchar_t* wParamText = nullptr;  // with two texts: wParam as a text
        wchar_t* lParamText = nullptr;
    };
    struct Entry {
        HWND window;
        Readout readout;
        bool counted;  // the lParam text: its return ends the message
    };
    struct ReadoutState {
        int undelivered = 0;
        Message heldBack;  // lParamText null when none
    };

    // Registers the texts of message as out (under the lock).
    void AddLocked(const Message& message, const Readout& readout, ReadoutState& state);
    // Posts a registered message; texts of a message that cannot be queued
    // are freed.
    void Send(const Message& message);
    static void DeleteTexts(const Message& message);
    static std::size_t TextCount(const Message& message);

    mutable std::mutex m_;
    std::unordered_map<const wchar_t*, Entry> texts_;
    std::map<Readout, ReadoutState> readouts_;
    std::size_t heldBackTexts_ = 0;
};

CPostedStringPool& PostedStringPool();

// Posts text (and wParamText, when given) to the system window through the
// pool; without a system window the texts are freed at once.
void PostTextToSystem(UINT msg, WPARAM wParam, wchar_t* text);
void PostTwoTextsToSystem(UINT msg, wchar_t* wParamText, wchar_t* lParamText);
