#pragma once
// Ids of resources whose last reference went, from any thread, until the
// render thread frees their GPU copies. Shared by a device and its resources,
// so that a resource may outlive its device.
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

namespace engine::device {

class ReleaseQueue {
public:
    void push(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        ids_.push_back(id);
    }
    std::vector<std::uint64_t> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(ids_, {});
    }

private:
    std::mutex mutex_;
    std::vector<std::uint64_t> ids_;
};

}  // namespace engine::device
