/*
 * Maps window handles to service pointers it does not own, under one mutex. The lock covers only
 * the map, so a found object must be kept alive by its users.
 */
#include <engine/window_services.h>

#include <map>
#include <mutex>

namespace {

std::mutex& RegistryMutex() {
    // Created on first use, so registering during static initialisation works.
    static std::mutex mutex;
    return mutex;
}

std::map<HWND, WindowServices*>& Registry() {
    static std::map<HWND, WindowServices*> registry;
    return registry;
}

}  // namespace

void RegisterWindowServices(HWND window, WindowServices* services) {
    if (!window) return;
    const std::lock_guard lock(RegistryMutex());
    if (services)
        Registry()[window] = services;
    else
        Registry().erase(window);
}

void UnregisterWindowServices(HWND window) { RegisterWindowServices(window, nullptr); }

WindowServices* FindWindowServices(HWND window) {
    const std::lock_guard lock(RegistryMutex());
    const auto found = Registry().find(window);
    return found == Registry().end() ? nullptr : found->second;
}
