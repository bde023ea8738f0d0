/*
 * Stores play records in a bounded queue, dropping from the front so the newest stay.
 */
#include "engine/audio/AudioLog.h"

namespace engine {

void AudioLog::Record(AudioPlayRecord record) {
    // Counted apart from the queue: at capacity 3, a fourth play leaves 3 records and a total of
    // 4.
    ++_total;
    _plays.push_back(std::move(record));
    while (_plays.size() > _capacity)
        _plays.pop_front();
}

int AudioLog::CountOf(const std::string& clip) const {
    int n = 0;
    for (const AudioPlayRecord& r : _plays)
        n += r.clip == clip;
    return n;
}

void AudioLog::SetCapacity(size_t capacity) {
    // Keeping at least one means Last() has a record right after Record().
    _capacity = capacity < 1 ? 1 : capacity;
    while (_plays.size() > _capacity)
        _plays.pop_front();
}

}  // namespace engine
