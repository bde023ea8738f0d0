#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/InputEvent.h"

namespace engine {

class InputSystem;

// Timed input for scripted play: one JSON object per line (docs/input-script.md), e.g.
//   {"time": 1.5, "action": "touchDown", "args": {"id": 0, "x": 540, "y": 400}}
//   {"frame": 120, "action": "actionTap", "args": {"name": "Jump"}}
// Blank lines and lines starting with # are skipped. Reading stops at the first malformed line, with a
// message naming the source and the line number; the lines before it stand.
class InputScript {
public:
    struct Entry {
        InputEvent event;
        bool byTime = true;
        double time = 0.0;  // unscaled seconds since start
        int64_t frame = 0;  // Time::frameCount
        int line = 0;
    };

    static bool Parse(const std::string& text, const std::string& source, std::vector<Entry>& entries,
                      std::string& error);
    static void Schedule(const std::vector<Entry>& entries, InputSystem& input);
    // Reads the file and schedules what it holds up to any fault; false (the fault logged) on a fault.
    static bool Play(const std::string& path, InputSystem& input);
};

}  // namespace engine
