#include "controller/posted_string_pool.h"

#include "controller/host_links.h"

#include <platform/message.h>

#include <algorithm>
#include <vector>

CPostedStringPool::~CPostedStringPool()
{
    for (const Entry& entry : texts_)
        DeleteText(entry.text);
}

wchar_t* CPostedStringPool::NewText()
{
    return new wchar_t[kTextLength]();
}

void CPostedStringPool::DeleteText(wchar_t* text)
{
    delete[] text;
}

void CPostedStringPool::Post(HWND window, UINT msg, WPARAM wParam, wchar_t* lParamText, int count)
{
    wchar_t* wParamText = count == 2 ? reinterpret_cast<wchar_t*>(wParam) : nullptr;
    // Remembered before posting: the receiver may give a text back before
    // PostMessage returns.
    if (wParamText != nullptr)
        Add(wParamText, window);
    Add(lParamText, window);
    if (!platform::PostMessage(window, msg, wParam, reinterpret_cast<LPARAM>(lParamText))) {
        // Not queued, so nobody will give them back.
        if (wParamText != nullptr)
            Free(wParamText);
        Free(lParamText);
    }
}

void CPostedStringPool::Add(wchar_t* text, HWND window)
{
    std::lock_guard lock(m_);
    texts_.push_back({text, window});
}

void CPostedStringPool::Free(const wchar_t* text)
{
    if (text == nullptr)
        return;
    Remove(text);
}

void CPostedStringPool::Remove(const wchar_t* text)
{
    wchar_t* found = nullptr;
    {
        std::lock_guard lock(m_);
        const auto it = std::find_if(texts_.begin(), texts_.end(), [&](const Entry& e) { return e.text == text; });
        if (it == texts_.end())
            return;
        found = it->text;
        texts_.erase(it);
    }
    DeleteText(found);
}

void CPostedStringPool::FreeAll()
{
    std::vector<wchar_t*> unreachable;
    {
        std::lock_guard lock(m_);
        const auto gone = std::stable_partition(texts_.begin(), texts_.end(),
                                                [](const Entry& e) { return platform::IsWindow(e.window); });
        for (auto it = gone; it != texts_.end(); ++it)
            unreachable.push_back(it->text);
        texts_.erase(gone, texts_.end());
    }
    for (wchar_t* text : unreachable)
        DeleteText(text);
}

std::size_t CPostedStringPool::Count() const
{
    std::lock_guard lock(m_);
    return texts_.size();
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
    PostedStringPool().Post(window, msg, reinterpret_cast<WPARAM>(wParamText), lParamText, 2);
}
