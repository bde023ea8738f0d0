/*
 * Passes game messages on to the engine log; the coloured overload first wraps its text in a
 * colour tag named by ColorName.
 */
#include "framework/core/QzDebug.h"

#include "engine/core/Debug.h"

void QzDebug::Log(const std::string& message) {
    engine::Debug::Log(message);
}
void QzDebug::LogWarning(const std::string& message) {
    engine::Debug::LogWarning(message);
}
void QzDebug::LogError(const std::string& message) {
    engine::Debug::LogError(message);
}

void QzDebug::Log(const std::string& message, QzColor color) {
    engine::Debug::Log("<color=" + ColorName(color) + ">" + message + "</color>");
}

std::string QzDebug::ColorName(QzColor color) {
    static const char* const names[] = {"white",  "black", "red",  "green",   "blue",   "orange",
                                        "violet", "aqua",  "gray", "magenta", "purple", "yellow"};
    const int index = static_cast<int>(color);
    // The table follows the order of QzColor, so Red = 2 gives names[2], "red". A number outside
    // 0..11, possible through a cast, gives "white".
    return index >= 0 && index < 12 ? names[index] : "white";
}
