#pragma once
// A set of positions in a vector of (key, value) pairs, found by their key: an open-addressing
// table of positions whose hash and equality read the key at a position, so that no key is copied
// and a lookup by text needs no position. Four bytes a slot, at most half of the slots in use: a
// state of many foods keeps one for each of its maps. The pairs at the positions held must keep
// their keys; the vector may grow (the table holds positions, not addresses).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace proviantor {

template <class Pairs>
class KeyPositions {
public:
    KeyPositions(const Pairs* pairs = nullptr, std::size_t first = 0) : pairs_(pairs), first_(first) {}

    // Adds the position; false (and nothing added) when a position with its key is there already.
    bool insert(std::size_t position) {
        if (2 * (count_ + 1) > slots_.size()) grow(2 * (count_ + 1));
        const std::size_t slot = slot_of(key_at(position));
        if (slots_[slot] != EMPTY) return false;
        slots_[slot] = static_cast<std::uint32_t>(position);
        ++count_;
        return true;
    }
    // The position with this key, or nothing.
    std::optional<std::size_t> find(std::string_view key) const {
        if (slots_.empty()) return std::nullopt;
        const std::uint32_t position = slots_[slot_of(key)];
        if (position == EMPTY) return std::nullopt;
        return position;
    }
    void reserve(std::size_t count) {
        if (2 * count > slots_.size()) grow(2 * count);
    }
    bool empty() const { return count_ == 0; }

private:
    static constexpr std::uint32_t EMPTY = 0xFFFFFFFF;  // no object of a state has that many members

    std::string_view key_at(std::size_t position) const { return (*pairs_)[first_ + position].first; }

    // The slot that holds the key, or the empty slot where it would go.
    std::size_t slot_of(std::string_view key) const {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t slot = std::hash<std::string_view>{}(key) & mask;; slot = (slot + 1) & mask)
            if (slots_[slot] == EMPTY || key_at(slots_[slot]) == key) return slot;
    }

    // At least `wanted` slots, a power of two; every position placed again.
    void grow(std::size_t wanted) {
        std::size_t size = 16;
        while (size < wanted) size *= 2;
        std::vector<std::uint32_t> old = std::move(slots_);
        slots_.assign(size, EMPTY);
        for (const std::uint32_t position : old)
            if (position != EMPTY) slots_[slot_of(key_at(position))] = position;
    }

    const Pairs* pairs_;
    std::size_t first_;
    std::vector<std::uint32_t> slots_;
    std::size_t count_ = 0;
};

}  // namespace proviantor
