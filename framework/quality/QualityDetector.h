#pragma once

#include "framework/data/GameData.h"
#include "framework/quality/DeviceSpecs.h"

// Scores the device once, on the first run, to choose the quality tier. Minimal for now: the scoring
// and the saved choice; applying the tier comes with the quality work.
class QualityDetector {
public:
    // 0 to 10 points.
    static int Score(const DeviceSpecs& device);
    // Only while the tier has not been chosen: high when the score is above 7. Writes no save.
    static void TryDetectQualityLevel(GameData::SettingData& setting, const DeviceSpecs& device);
};
