#pragma once

#include <unordered_map>

#include "engine/async/Waits.h"

// Shared routine waits, so timed loops do not make a new wait at every step. Waits are plain
// descriptions in the engine, so one object serves every routine that awaits it.
class Yielders {
public:
    // The wait for `seconds` rounded to hundredths (halves to even); one object per rounded length.
    static const engine::WaitForSeconds& Get(float seconds);
    static const engine::WaitForEndOfFrame& EndOffFrame() { return _endOfFrame; }
    static const engine::WaitForFixedUpdate& FixedUpdate() { return _fixedUpdate; }

private:
    static std::unordered_map<float, engine::WaitForSeconds>& TimeInterval();
    static const engine::WaitForEndOfFrame _endOfFrame;
    static const engine::WaitForFixedUpdate _fixedUpdate;
};
