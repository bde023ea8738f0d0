#pragma once

// A pair of whole numbers kept in data.
class Int2 {
public:
    Int2() = default;
    Int2(int newX, int newY) : x(newX), y(newY) {}

    int x = 0;
    int y = 0;
};
