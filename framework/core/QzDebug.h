#pragma once

#include <string>

// Colours of the coloured log line.
enum class QzColor {
    White = 0,
    Black,
    Red,
    Green,
    Blue,
    Orange,
    Violet,
    Aqua,
    Gray,
    Magenta,
    Purple,
    Yellow
};

// The maker's thin wrapper of the engine log.
class QzDebug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    // Info line "<color=red>message</color>".
    static void Log(const std::string& message, QzColor color);
    static std::string ColorName(QzColor color);
};
