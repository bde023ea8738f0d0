#pragma once

// A tuning range kept in data; draws from the engine's source, both ends included.
class RandomValue {
public:
    float min = 0.0f;
    float max = 0.0f;

    float GetValue() const;
};
