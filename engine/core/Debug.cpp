/*
 * Passes messages from three severity helpers through one Write, which drops those below the
 * filter and hands the rest to the sink, or to stderr if none is set. Filter and sink are
 * file-level globals, so a change by one caller affects all later messages.
 */
#include "engine/core/Debug.h"

#include <cstdio>

namespace engine {

namespace {
LogLevel g_filter = LogLevel::Info;
Debug::Sink g_sink;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}
}  // namespace

void Debug::Log(const std::string& message) {
    Write(LogLevel::Info, message);
}
void Debug::LogWarning(const std::string& message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(const std::string& message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, const std::string& message) {
    // With the filter at Warning (1), Info (0) is dropped; at None (3), Error (2) is dropped too.
    if (level < g_filter) return;
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    std::fprintf(stderr, "%s%s\n", Prefix(level), message.c_str());
}

void Debug::SetFilterLevel(LogLevel level) {
    g_filter = level;
}
LogLevel Debug::filterLevel() {
    return g_filter;
}

Debug::Sink Debug::SetSink(Sink sink) {
    Sink previous = std::move(g_sink);
    g_sink = std::move(sink);
    return previous;
}

// Matching is exact and lower-case; on false, level keeps its old value.
bool Debug::ParseLevel(const std::string& text, LogLevel& level) {
    if (text == "info")
        level = LogLevel::Info;
    else if (text == "warning")
        level = LogLevel::Warning;
    else if (text == "error")
        level = LogLevel::Error;
    else if (text == "none")
        level = LogLevel::None;
    else
        return false;
    return true;
}

}  // namespace engine
