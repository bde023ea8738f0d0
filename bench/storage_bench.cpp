/*
 * Times the two costly parts of saving: committing a large string through the settings store, and
 * building a large JSON text in memory. Both report throughput in bytes.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/JsonWriter.h"
#include "engine/storage/SettingsStore.h"

namespace {

// The save's worst moment: the whole record, about 50 KB of JSON, set and committed with a full sync.
void SetAndSave50KbString(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time out of each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("storage-bench-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        // The inner scope destroys the store before the directory under it is removed.
        engine::SettingsStore store((dir / "prefs.db").string());
        std::string value(50 * 1024, 'g');
        int64_t round = 0;
        for (auto _ : state) {
            // Rewrites one byte per round so that successive saves mostly carry different text:
            // round 0 puts 'a' at index 0, round 27 puts 'b' at index 27, and the index wraps
            // after 51,200 rounds.
            value[round % value.size()] = static_cast<char>('a' + round % 26);
            ++round;
            store.SetString("GameData", value);
            if (!store.Save()) state.SkipWithError("Save failed");
        }
        state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(value.size()));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(SetAndSave50KbString)->Unit(benchmark::kMillisecond);

// A 1,000-member object of mixed values, as a large save record writes.
void WriteThousandMemberObject(benchmark::State& state) {
    // Built ahead of the loop, so that formatting the names is not timed.
    std::string keys[1000];
    for (int i = 0; i < 1000; ++i)
        keys[i] = "member" + std::to_string(i);
    size_t bytes = 0;
    for (auto _ : state) {
        engine::JsonWriter writer;
        writer.BeginObject();
        for (int i = 0; i < 1000; ++i) {
            writer.Key(keys[i]);
            switch (i % 4) {
                case 0:
                    writer.Value(i);
                    break;
                case 1:
                    writer.Value(static_cast<float>(i) * 0.1f);
                    break;
                case 2:
                    writer.Value(keys[i]);
                    break;
                default:
                    // Only i % 4 == 3 gets here, so i % 8 is 3 or 7 and the values alternate:
                    // member3 is true, member7 false.
                    writer.Value(i % 8 == 3);
                    break;
            }
        }
        writer.EndObject();
        // The input never changes, so the size of the last text holds for every iteration.
        bytes = writer.str().size();
        benchmark::DoNotOptimize(writer.str().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(WriteThousandMemberObject)->Unit(benchmark::kMicrosecond);

}  // namespace
