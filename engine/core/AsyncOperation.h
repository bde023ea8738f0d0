#pragma once

#include <functional>
#include <vector>

namespace engine {

enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 4 };

// Progress of an asynchronous scene load. Progress holds at 0.9 while activation is not allowed.
class AsyncOperation {
public:
    float progress() const { return _progress; }
    bool isDone() const { return _done; }
    bool allowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }
    // Stored only: headless loading has no background thread to prioritise.
    ThreadPriority priority() const { return _priority; }
    void SetPriority(ThreadPriority priority) { _priority = priority; }
    // Called once when done; at once if already done.
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    void Finish();

    float _progress = 0.0f;
    bool _done = false;
    bool _allowActivation = true;
    ThreadPriority _priority = ThreadPriority::Normal;
    std::vector<std::function<void()>> _completed;
};

}  // namespace engine
