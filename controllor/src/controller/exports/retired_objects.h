#pragma once
// Objects the host replaced through a set-export (the controller, the
// magazine): a caller may still hold the old one, so the library keeps it
// until it unloads instead of deleting it at once or leaking it.
#include <memory>
#include <mutex>
#include <vector>

template <typename T>
class RetiredObjects {
public:
    void Keep(std::unique_ptr<T> object)
    {
        if (!object)
            return;
        std::lock_guard lock(mutex_);
        list_.push_back(std::move(object));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<T>> list_;
};
