/*
 * Gives tests a scratch folder, a log recorder and an engine they can step by hand. Each helper
 * cleans up in its destructor: TempDir deletes its folder and LogCapture puts the earlier log sink
 * back. EngineFixture joins two folders with an engine that exists only after Start, so Start must
 * come before Frames.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace testing_support {

// A scratch folder removed with the fixture.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "park-test-XXXXXX").string();
        // mkdtemp replaces the six X characters in the buffer itself, so it needs a string it can
        // change.
        _path = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // Taking an error code keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    const std::string& path() const { return _path; }
    std::string Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(_path) / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // file before the path is returned.
        std::ofstream(file) << text;
        return file.string();
    }

private:
    std::string _path;
};

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        _previous = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
            lines.push_back({level, line});
        });
    }
    // Captures may be nested, but must end in reverse order, as local variables do.
    ~LogCapture() { engine::Debug::SetSink(_previous); }
    bool Contains(const std::string& text) const {
        for (const auto& l : lines)
            if (l.second.find(text) != std::string::npos) return true;
        return false;
    }
    int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& l : lines)
            n += l.first == level;
        return n;
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::Debug::Sink _previous;
};

// An engine over a scratch assets folder and data folder.
struct EngineFixture {
    TempDir assets;
    TempDir data;
    // Declared after the folders, so it is destroyed before they are removed.
    std::unique_ptr<engine::Engine> engine;

    void Start() {
        engine = std::make_unique<engine::Engine>(engine::EngineOptions{assets.path(), data.path()});
    }
    void Frames(int count, double delta = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            engine->Step(delta);
    }
};

}  // namespace testing_support
