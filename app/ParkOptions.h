#pragma once

#include <cstdint>
#include <string>

// Command-line options of the game executable.
struct ParkOptions {
    double seconds = 30.0;  // game seconds to run
    uint32_t seed = 1;
    std::string dataDir;     // empty: the engine's default data folder
    bool realtime = false;   // pace frames in real time instead of as fast as possible
    std::string scriptFile;  // input script to play
    std::string logLevel = "info";
    bool help = false;

    // False with `error` set when the arguments cannot be used.
    bool Parse(int argc, char** argv, std::string& error);
    static std::string Usage();
};
