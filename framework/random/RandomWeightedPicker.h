#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/math/SeededRandom.h"
#include "framework/random/IWeighted.h"

// One weighted draw over items that carry a weight (values with Weight() or pointers to IWeighted).
// Each picker has its own generator. An invalid table (empty, or a non-positive weight when checked)
// is reported once and every draw on it gives nothing, so callers skip the draw.
template <class T>
class RandomWeightedPicker {
public:
    RandomWeightedPicker(const std::vector<T>& items, bool checkWeights = true, bool shallowCopy = true) {
        if (shallowCopy) {
            _copy = items;
            _items = &_copy;
        } else {
            // The caller's list is read at each draw; it must outlive the picker.
            _items = &items;
        }
        if (!Validate(*_items, checkWeights, _error)) {
            engine::Debug::LogWarning("weighted choice: " + _error);
            return;
        }
        for (const T& item : *_items)
            _totalWeight += WeightOf(item);
    }

    // False (with the reason) for a table no draw can be made from.
    static bool Validate(const std::vector<T>& items, bool checkWeights, std::string& error) {
        if (items.empty()) {
            error = "items cannot be empty";
            return false;
        }
        bool anyPositive = false;
        for (const T& item : items) {
            const float weight = WeightOf(item);
            if (checkWeights && !(weight > 0.0f)) {
                error = "There exists some items with a non positive weight";
                return false;
            }
            anyPositive |= weight > 0.0f;
        }
        if (!anyPositive) {
            error = "no item has a positive weight";
            return false;
        }
        return true;
    }

    bool valid() const { return _error.empty(); }
    const std::string& error() const { return _error; }
    float totalWeight() const { return _totalWeight; }

    std::optional<T> PickAnItem() {
        if (!valid()) return std::nullopt;
        double r = _random.NextDouble() * _totalWeight;
        const T* lastPositive = nullptr;
        for (const T& item : *_items) {
            const float weight = WeightOf(item);
            if (!(weight > 0.0f)) continue;
            lastPositive = &item;
            r -= weight;
            if (r < 0.0) return item;
        }
        // Rounding can leave r at zero or above after the last item: the last weighted item takes it.
        return *lastPositive;
    }

    void ResetRandomGenerator(std::optional<int> seed = std::nullopt) {
        _random = seed ? engine::SeededRandom(*seed) : engine::SeededRandom();
    }

private:
    static float WeightOf(const T& item) {
        if constexpr (std::is_pointer_v<T>)
            return item ? item->Weight() : 0.0f;
        else
            return item.Weight();
    }

    std::vector<T> _copy;
    const std::vector<T>* _items = nullptr;
    float _totalWeight = 0.0f;
    std::string _error;
    engine::SeededRandom _random;
};
