#pragma once

// How an item sits in the hands: picks the container, the pick clip and the carry IK.
enum class CarryType {
    RightHandLoose = 0,
    TwoHand = 1,
    RightHandTight = 2,
    Gun = 3,
    FireExtinguisher = 4,
    BoxingGlove = 5,
};

// Only items held loose or tight in the right hand are thrown with the throw clip.
inline bool PlaysThrowAnimation(CarryType type) {
    return type == CarryType::RightHandLoose || type == CarryType::RightHandTight;
}
