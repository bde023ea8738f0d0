#pragma once

// How an item sits in the hands; the values are stored in scene data and animator parameters.
enum class CarryType {
    RightHandLoose = 0,
    TwoHand = 1,
    RightHandTight = 2,
    Gun = 3,
    FireExtinguisher = 4,
    BoxingGlove = 5
};
