#include "engine/core/MainThreadQueue.h"

#include <exception>

#include "engine/core/Debug.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(_mutex);
    _work.push_back(std::move(work));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        batch.swap(_work);
    }
    for (auto& work : batch) {
        // One failed completion must not stop the frame or the rest of the batch.
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("main-thread work failed: ") + e.what());
        }
    }
}

size_t MainThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _work.size();
}

}  // namespace engine
