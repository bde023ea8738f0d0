#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/audio/AudioPlayRecord.h"
#include "engine/core/Engine.h"

namespace engine {

// Every play of the run, oldest first, for tests and tools to read. The log keeps the latest
// `capacity` plays so a long session does not grow without end; `totalPlays` counts them all.
class AudioLog : public EngineService {
public:
    static constexpr size_t kDefaultCapacity = 4096;

    explicit AudioLog(Engine&) {}

    void Record(AudioPlayRecord record);
    const std::deque<AudioPlayRecord>& plays() const { return _plays; }
    int64_t totalPlays() const { return _total; }
    // Plays of the named clip still in the log.
    int CountOf(const std::string& clip) const;
    const AudioPlayRecord* Last() const { return _plays.empty() ? nullptr : &_plays.back(); }

    void Clear() { _plays.clear(); }
    size_t capacity() const { return _capacity; }
    // At least one; older plays beyond it are dropped at once.
    void SetCapacity(size_t capacity);

private:
    std::deque<AudioPlayRecord> _plays;
    size_t _capacity = kDefaultCapacity;
    int64_t _total = 0;
};

}  // namespace engine
