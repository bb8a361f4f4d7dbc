/*
 * Maps windows to object pointers under a mutex and hands out one GUI dispatcher for the whole
 * process, created on first use.
 */
#include <platform/window_object.h>

#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Objects {
    std::mutex m;
    std::unordered_map<HWND, void*> byWindow;
};

Objects& objects()
{
    static Objects o;
    return o;
}

}  // namespace

// A null object removes the entry. The map does not own the objects, so an entry must be cleared
// before its object dies.
void setWindowObject(HWND hwnd, void* object)
{
    Objects& o = objects();
    const std::lock_guard lock(o.m);
    if (object == nullptr)
        o.byWindow.erase(hwnd);
    else
        o.byWindow[hwnd] = object;
}

void* windowObject(HWND hwnd)
{
    Objects& o = objects();
    const std::lock_guard lock(o.m);
    const auto it = o.byWindow.find(hwnd);
    return it == o.byWindow.end() ? nullptr : it->second;
}

// create runs under the lock, so threads calling at once get the same dispatcher. It must not
// return null or call this function again; later calls ignore it.
MessageDispatcher& sharedGuiDispatcher(const std::function<MessageDispatcher*()>& create)
{
    static std::mutex m;
    static MessageDispatcher* dispatcher = nullptr;
    const std::lock_guard lock(m);
    if (dispatcher == nullptr)
        dispatcher = create();
    return *dispatcher;
}

}  // namespace platform
