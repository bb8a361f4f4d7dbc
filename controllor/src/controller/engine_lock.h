#pragma once
// Holds the engine mutex the host handed over (conSetMutex) for one scope;
// nothing while the host has handed none (tests without a scene).
#include "controller/host_links.h"

#include <platform/sync.h>

class EngineLock {
public:
    EngineLock() : mutex_(HostLinks().EngineMutex())
    {
        if (mutex_)
            mutex_->lock();
    }
    ~EngineLock() { Unlock(); }
    EngineLock(const EngineLock&) = delete;
    EngineLock& operator=(const EngineLock&) = delete;

    // Releases early (before a wait); the destructor then does nothing.
    void Unlock()
    {
        if (mutex_)
            mutex_->unlock();
        mutex_ = nullptr;
    }

private:
    platform::RecursiveMutex* mutex_;
};
