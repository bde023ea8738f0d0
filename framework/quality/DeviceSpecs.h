#pragma once

// What the quality tier is chosen from. The engine reports no device information yet, so a run uses
// these defaults (a mid-range phone of the game's time) unless told otherwise.
struct DeviceSpecs {
    int systemMemoryMb = 4096;
    int graphicsMemoryMb = 2048;
    int processorCount = 8;
    int graphicsShaderLevel = 50;
    bool supportsInstancing = true;
};
