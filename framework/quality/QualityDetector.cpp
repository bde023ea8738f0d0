/*
 * Adds up points from five hardware figures and turns the sum into a high or low quality choice,
 * stored in the settings with a flag that stops later calls from choosing again.
 */
#include "framework/quality/QualityDetector.h"

#include "engine/core/Debug.h"

int QualityDetector::Score(const DeviceSpecs& d) {
    int points = 0;
    // Each chain tests the highest threshold first. The default specs score 2 + 2 + 2 + 2 + 1 = 9,
    // hence high.
    points += d.systemMemoryMb >= 6144 ? 3 : d.systemMemoryMb >= 4096 ? 2 : d.systemMemoryMb >= 3072 ? 1 : 0;
    points += d.graphicsMemoryMb >= 2048 ? 2 : d.graphicsMemoryMb >= 1024 ? 1 : 0;
    points += d.processorCount >= 8 ? 2 : d.processorCount >= 6 ? 1 : 0;
    points += d.graphicsShaderLevel >= 50 ? 2 : d.graphicsShaderLevel >= 40 ? 1 : 0;
    points += d.supportsInstancing ? 1 : 0;
    return points;
}

void QualityDetector::TryDetectQualityLevel(GameData::SettingData& setting, const DeviceSpecs& device) {
    if (setting.isQualityLevelDetected) return;
    const int score = Score(device);
    setting.isHighQuality = score > 7;
    setting.isQualityLevelDetected = true;
    engine::Debug::Log("quality: device scored " + std::to_string(score) + " of 10, " +
                       (setting.isHighQuality ? "high" : "low") + " tier");
}
