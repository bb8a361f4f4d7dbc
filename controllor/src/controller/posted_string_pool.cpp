/*
 * Keeps heap texts alive while window messages point at them and limits how many are out per
 * readout. Post either registers a message and sends it, or parks it as the readout's single
 * held-back message. Free takes a returned text out of the table and, when that ends a message,
 * sends the parked one. FreeAll clears what belongs to vanished windows. One mutex guards the
 * tables and the held-back count; posting happens after it is released.
 */
#include "controller/posted_string_pool.h"

#include "controller/host_links.h"

#include <platform/message.h>

#include <utility>
#include <vector>

CPostedStringPool::~CPostedStringPool()
{
    // Held-back texts are not in texts_, so the two loops together free each text once.
    for (const auto& [text, entry] : texts_)
        DeleteText(const_cast<wchar_t*>(text));
    for (const auto& [readout, state] : readouts_)
        DeleteTexts(state.heldBack);
}

wchar_t* CPostedStringPool::NewText()
{
    return new wchar_t[kTextLength]();
}

void CPostedStringPool::DeleteText(wchar_t* text)
{
    delete[] text;
}

void CPostedStringPool::DeleteTexts(const Message& message)
{
    DeleteText(message.wParamText);
    DeleteText(message.lParamText);
}

std::size_t CPostedStringPool::TextCount(const Message& message)
{
    return (message.wParamText != nullptr ? 1 : 0) + (message.lParamText != nullptr ? 1 : 0);
}

void CPostedStringPool::Post(HWND window, UINT msg, WPARAM wParam, wchar_t* lParamText, int count)
{
    if (lParamText == nullptr)
        return;
    const Message message{window, msg, wParam, count == 2 ? reinterpret_cast<wchar_t*>(wParam) : nullptr,
                          lParamText};
    // The run clock's wParam is a new text each time: its readout is the message.
    const Readout readout{window, msg, message.wParamText != nullptr ? 0 : wParam};
    Message replaced;
    bool post = false;
    {
        std::lock_guard lock(m_);
        ReadoutState& state = readouts_[readout];
        // With 256 out, the next message is parked; a further one replaces it, so a readout owns
        // at most 256 messages plus one.
        if (state.undelivered < kMaxUndelivered) {
            // Remembered before posting: the receiver may give a text back
            // before PostMessage returns.
            AddLocked(message, readout, state);
            post = true;
        } else {
            // Never posted, so nobody can be reading the text it replaces.
            replaced = std::exchange(state.heldBack, message);
            heldBackTexts_ += TextCount(message);
            heldBackTexts_ -= TextCount(replaced);
        }
    }
    DeleteTexts(replaced);
    // Sent after the lock is gone: a failed post calls Free, which locks m_ again, and a
    // std::mutex cannot be taken twice by one thread.
    if (post)
        Send(message);
}

// A two-text message makes two entries but raises undelivered by one, because only its lParam text
// is counted.
void CPostedStringPool::AddLocked(const Message& message, const Readout& readout, ReadoutState& state)
{
    if (message.wParamText != nullptr)
        texts_.insert_or_assign(message.wParamText, Entry{message.window, readout, false});
    texts_.insert_or_assign(message.lParamText, Entry{message.window, readout, true});
    ++state.undelivered;
}

void CPostedStringPool::Send(const Message& message)
{
    if (platform::PostMessage(message.window, message.msg, message.wParam,
                              reinterpret_cast<LPARAM>(message.lParamText)))
        return;
    // Not queued, so nobody will give them back.
    Free(message.wParamText);
    // Returning the counted text may release the readout's held-back message, which then goes
    // through Send in turn.
    Free(message.lParamText);
}

void CPostedStringPool::Free(const wchar_t* text)
{
    if (text == nullptr)
        return;
    Message next;
    {
        std::lock_guard lock(m_);
        // Looked up by address alone, without reading the text, so a pointer already given back or
        // never registered is ignored.
        const auto it = texts_.find(text);
        if (it == texts_.end())
            return;
        // Copied because erasing the iterator destroys the entry that is still needed below.
        const Entry entry = it->second;
        texts_.erase(it);
        const auto readout = entry.counted ? readouts_.find(entry.readout) : readouts_.end();
        if (readout != readouts_.end()) {
            ReadoutState& state = readout->second;
            --state.undelivered;
            // A message is parked only at the limit: a return lowers 256 to 255, and registering
            // the parked one brings it back to 256.
            if (state.heldBack.lParamText != nullptr) {
                next = std::exchange(state.heldBack, Message{});
                heldBackTexts_ -= TextCount(next);
                AddLocked(next, entry.readout, state);
            } else if (state.undelivered <= 0) {
                // Nothing out and nothing parked: dropping the state keeps the map from growing
                // with old readouts.
                readouts_.erase(readout);
            }
        }
    }
    DeleteText(const_cast<wchar_t*>(text));
    if (next.lParamText != nullptr)
        Send(next);
}

void CPostedStringPool::FreeAll()
{
    std::vector<wchar_t*> unreachable;
    {
        std::lock_guard lock(m_);
        std::map<HWND, bool> open;
        // Each window is asked about once and the answer reused, so a window closing midway cannot
        // lose its texts in one loop yet keep its readouts in the other.
        auto isOpen = [&](HWND window) {
            const auto [it, added] = open.try_emplace(window, false);
            if (added)
                it->second = platform::IsWindow(window);
            return it->second;
        };
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (isOpen(it->second.window)) {
                ++it;
                continue;
            }
            unreachable.push_back(const_cast<wchar_t*>(it->first));
            it = texts_.erase(it);
        }
        for (auto it = readouts_.begin(); it != readouts_.end();) {
            if (isOpen(std::get<0>(it->first))) {
                ++it;
                continue;
            }
            // Parked texts appear only here, so the loop over texts_ has not collected them.
            for (wchar_t* text : {it->second.heldBack.wParamText, it->second.heldBack.lParamText})
                if (text != nullptr)
                    unreachable.push_back(text);
            heldBackTexts_ -= TextCount(it->second.heldBack);
            it = readouts_.erase(it);
        }
    }
    for (wchar_t* text : unreachable)
        DeleteText(text);
}

std::size_t CPostedStringPool::Count() const
{
    std::lock_guard lock(m_);
    // A parked run clock message adds two, a parked single text one.
    return texts_.size() + heldBackTexts_;
}

CPostedStringPool& PostedStringPool()
{
    // Lives as long as the library: texts still queued at shut-down must stay
    // readable until their window is gone.
    static CPostedStringPool pool;
    return pool;
}

void PostTextToSystem(UINT msg, WPARAM wParam, wchar_t* text)
{
    // Loaded once, so the window checked is the window posted to. The text is taken over on both
    // paths; the caller must not touch it afterwards.
    const HWND window = HostLinks().systemWindow.load();
    if (!platform::IsWindow(window)) {
        CPostedStringPool::DeleteText(text);
        return;
    }
    PostedStringPool().Post(window, msg, wParam, text, 1);
}

void PostTwoTextsToSystem(UINT msg, wchar_t* wParamText, wchar_t* lParamText)
{
    const HWND window = HostLinks().systemWindow.load();
    if (!platform::IsWindow(window)) {
        CPostedStringPool::DeleteText(wParamText);
        CPostedStringPool::DeleteText(lParamText);
        return;
    }
    // The first text travels as the wParam value; the count of 2 makes Post treat it as a pointer
    // again.
    PostedStringPool().Post(window, msg, reinterpret_cast<WPARAM>(wParamText), lParamText, 2);
}
