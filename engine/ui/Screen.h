#pragma once

namespace engine {

// The device screen of the current engine, in pixels. Headless it is whatever the run sets; the
// default is a portrait phone, 1080 x 1920 at 440 dpi. Changing it re-lays the screen canvases.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi);
};

}  // namespace engine
