/*
 * Turns the argument list into option fields, from left to right, so a repeated option keeps its
 * last value. Parse fetches values through a small lambda that moves the loop index on, checks
 * numbers with the two helpers and stops at the first argument it cannot use. Fields set before
 * that point keep their new values.
 */
#include "app/ParkOptions.h"

#include <charconv>
#include <cstdlib>

namespace {
// strtod stops at the first character it cannot use, so the end pointer must sit on the
// terminator: "1.5" and "1e2" pass, "1.5s" and an empty text fail.
bool ParseNumber(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// from_chars accepts no sign for an unsigned type and reports a value beyond 32 bits as an error,
// and the pointer test rejects trailing text. So 4294967295 passes, while 4294967296, -1 and 7x
// fail.
bool ParseSeed(const std::string& text, uint32_t& out) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}
}  // namespace

bool ParkOptions::Parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument whatever it looks like: in "--seed --realtime" the second word
        // becomes the seed's text and fails there.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so a bad argument after this one still makes the call fail.
            help = true;
        } else if (arg == "--seconds") {
            if (!value(text)) return false;
            if (!ParseNumber(text, seconds) || seconds < 0.0) {
                error = "--seconds needs a number of seconds, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(text)) return false;
            if (!ParseSeed(text, seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--data-dir") {
            if (!value(dataDir)) return false;
        } else if (arg == "--realtime") {
            realtime = true;
        } else if (arg == "--script") {
            if (!value(scriptFile)) return false;
        } else if (arg == "--log-level") {
            if (!value(logLevel)) return false;
            if (logLevel != "info" && logLevel != "warning" && logLevel != "error" && logLevel != "none") {
                error = "--log-level is one of info, warning, error, none";
                return false;
            }
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

std::string ParkOptions::Usage() {
    return "usage: park [options]\n"
           "Runs the game headless on the default park and prints what happens.\n"
           "  --seconds N        game seconds to run (default 30)\n"
           "  --seed N           seed of the game's random sources (default 1)\n"
           "  --data-dir DIR     folder of the save (default $PARK_DATA_DIR or $XDG_DATA_HOME/park)\n"
           "  --realtime         pace frames in real time\n"
           "  --script FILE      input script to play\n"
           "  --log-level LEVEL  info, warning, error or none (default info)\n"
           "  --help             this text\n";
}
