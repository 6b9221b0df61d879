#pragma once
// Finds elements of a sequence by a text key that each element carries, without a copy of any
// key: the index holds positions only (open addressing) and reads a position's key through
// `key_at(position)`. The keys of the positions it holds must stay as they are.

#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace proviantor {

class PositionIndex {
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    bool empty() const { return count_ == 0; }
    void clear() {
        slots_.clear();
        count_ = 0;
    }

    // The position whose key is `key`, or npos.
    template <class KeyAt>
    std::size_t find(std::string_view key, const KeyAt& key_at) const {
        if (slots_.empty()) return npos;
        for (std::size_t i = home(key); slots_[i] != 0; i = next(i))
            if (key_at(slots_[i] - 1) == key) return slots_[i] - 1;
        return npos;
    }

    // Room for `count` keys without growing on the way.
    template <class KeyAt>
    void reserve(std::size_t count, const KeyAt& key_at) {
        std::size_t size = slots_.empty() ? MIN_SIZE : slots_.size();
        while (count * 2 > size) size *= 2;
        if (size != slots_.size()) rehash(size, key_at);
    }

    // Makes `position` the one found by its key. Gives the position that had the key before, or npos.
    template <class KeyAt>
    std::size_t put(std::size_t position, const KeyAt& key_at) {
        if ((count_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? MIN_SIZE : slots_.size() * 2, key_at);
        const std::string_view key = key_at(position);
        std::size_t i = home(key);
        for (; slots_[i] != 0; i = next(i)) {
            if (key_at(slots_[i] - 1) == key) return std::exchange(slots_[i], position + 1) - 1;
        }
        slots_[i] = position + 1;
        ++count_;
        return npos;
    }

private:
    static constexpr std::size_t MIN_SIZE = 16;  // a power of two, as every size

    std::size_t home(std::string_view key) const { return std::hash<std::string_view>{}(key) & (slots_.size() - 1); }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    template <class KeyAt>
    void rehash(std::size_t size, const KeyAt& key_at) {
        std::vector<std::size_t> old = std::move(slots_);
        slots_.assign(size, 0);
        for (std::size_t slot : old) {
            if (slot == 0) continue;
            std::size_t i = home(key_at(slot - 1));
            while (slots_[i] != 0) i = next(i);
            slots_[i] = slot;
        }
    }

    std::vector<std::size_t> slots_;  // position + 1; 0 marks a free slot
    std::size_t count_ = 0;
};

}  // namespace proviantor
