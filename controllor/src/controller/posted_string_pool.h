#pragma once
// Texts the controller posts as message parameters (position readouts, run
// clock). A posted text belongs to the pool until the receiving window hands
// it back with conFree.
//
// A text is never freed while its message may still be delivered: the pool
// frees a text when it is given back, at once when its message could not be
// posted, at FreeAll only when its window is gone (an unregistered window's
// queued messages are dropped), and the rest when the library unloads.
#include <platform/wintypes.h>

#include <cstddef>
#include <deque>
#include <mutex>

class CPostedStringPool {
public:
    static constexpr std::size_t kTextLength = 32;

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
    void Add(wchar_t* text, HWND window);
    // Frees the first entry equal to text; any other pointer is ignored.
    void Free(const wchar_t* text);
    // Frees the texts whose window no longer exists.
    void FreeAll();
    std::size_t Count() const;

private:
    struct Entry {
        wchar_t* text;
        HWND window;
    };
    void Remove(const wchar_t* text);

    mutable std::mutex m_;
    // In posting order: texts come back mostly oldest first, which a deque
    // lets go without moving the rest (a long run posts a readout per step).
    std::deque<Entry> texts_;
};

CPostedStringPool& PostedStringPool();

// Posts text (and wParamText, when given) to the system window through the
// pool; without a system window the texts are freed at once.
void PostTextToSystem(UINT msg, WPARAM wParam, wchar_t* text);
void PostTwoTextsToSystem(UINT msg, wchar_t* wParamText, wchar_t* lParamText);
