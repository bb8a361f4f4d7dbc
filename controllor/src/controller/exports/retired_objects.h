#pragma once
// Singletons replaced through a con "Set" export: a caller may still hold
// the old object, so it is neither freed at once nor leaked, but kept until
// the library unloads.
#include <memory>
#include <mutex>
#include <vector>

template <typename T>
class RetiredObjects {
public:
    // Takes ownership; null is ignored.
    void Keep(T* object)
    {
        if (object == nullptr)
            return;
        std::lock_guard lock(mutex_);
        objects_.emplace_back(object);
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<T>> objects_;
};
