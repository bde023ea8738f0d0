/*
 * Hands out a random selection of a list through a range-for loop. begin() has Draw() sort the
 * indices and copy the chosen elements into a new shared list, which the iterator keeps alive
 * until its index reaches the size. The source is shared and constant, so no walk changes it.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/Guid.h"

// A lazy random order of a list: every walk over it (every begin()) shuffles anew, by giving each
// element a fresh random identifier and sorting by it, and stops after `count` elements.
template <class T>
class ShuffledSequence {
public:
    ShuffledSequence(std::vector<T> source, std::size_t count)
        : _source(std::make_shared<const std::vector<T>>(std::move(source))), _count(count) {}

    class iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;
        using iterator_category = std::input_iterator_tag;

        iterator() = default;
        explicit iterator(std::shared_ptr<const std::vector<T>> items) : _items(std::move(items)) {}
        const T& operator*() const { return (*_items)[_index]; }
        const T* operator->() const { return &(*_items)[_index]; }
        iterator& operator++() {
            ++_index;
            return *this;
        }
        void operator++(int) { ++_index; }
        // An iterator made without a list counts as already at the end.
        bool operator==(std::default_sentinel_t) const { return !_items || _index >= _items->size(); }

    private:
        std::shared_ptr<const std::vector<T>> _items;
        std::size_t _index = 0;
    };

    // Two calls give two independent orders; use ToList() when one order must be walked twice.
    iterator begin() const { return iterator(Draw()); }
    std::default_sentinel_t end() const { return {}; }

    // One walk, kept.
    std::vector<T> ToList() const { return *Draw(); }

private:
    std::shared_ptr<const std::vector<T>> Draw() const {
        std::vector<std::pair<engine::Guid, std::size_t>> order;
        order.reserve(_source->size());
        for (std::size_t i = 0; i < _source->size(); ++i)
            order.emplace_back(engine::Guid::NewGuid(), i);
        // Only the identifier and index pairs move here, so elements are copied just once, and
        // only those that are kept.
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first.bytes() < b.first.bytes(); });
        auto items = std::make_shared<std::vector<T>>();
        // A count above the list's size is cut down: 10 asked of 4 elements gives all 4.
        const std::size_t n = std::min(_count, order.size());
        items->reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            items->push_back((*_source)[order[i].second]);
        return items;
    }

    std::shared_ptr<const std::vector<T>> _source;
    std::size_t _count;
};
