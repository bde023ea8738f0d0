#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, None = 3 };

// The engine log. Messages below the filter level are dropped; a sink can take them over (tests, the app).
class Debug {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    static void SetFilterLevel(LogLevel level);
    static LogLevel filterLevel();
    // Replaces the default stderr sink; an empty sink restores it. Returns the previous sink.
    static Sink SetSink(Sink sink);
    static bool ParseLevel(const std::string& text, LogLevel& level);
};

}  // namespace engine
