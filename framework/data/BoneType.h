#pragma once

// The dinosaur bones the player can collect, saved by number.
enum class BoneType {
    None = 0,
    UpperJaw = 1,
    LowerJaw = 2,
    Neck = 3,
    Chest = 4,
    Abdomen = 5,
    Hip = 6,
    TailBase = 7,
    MidTail = 8,
    TailTip = 9,
    RightThighBone = 10,
    LeftThighBone = 11,
    RightShinBone = 12,
    LeftShinBone = 13,
    RightFrontLeg = 14,
    LeftFrontLeg = 15,
};
