#pragma once

// What the focused object would do, as the HUD offers it. The numbers are stored in scenes and assets.
enum class InteractType {
    Default = 0,
    Pick = 1,
    Give = 2,
    AdsFill = 3,
    Car = 4,
    Skateboard = 5,
    BuyAds = 6,
    BuyMoney = 7,
    Push = 8,
    ExitMiniGame = 9,
    Sit = 10,
    Remove = 11,
    NetworkError = 12,
    // Hides the HUD marker.
    None = 100,
};
