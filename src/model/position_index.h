#pragma once
// Finds elements of a sequence by a text key that each element carries, without a copy of any
// key: the index holds positions only (open addressing) and reads a position's key through
// `key_at(position)`. The keys of the positions it holds must stay as they are.

#include <cstddef>
#include <cstdint>
#include <cstring>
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
        std::size_t& slot = slot_for(key_at(position), key_at);
        if (slot != 0) return std::exchange(slot, position + 1) - 1;
        slot = position + 1;
        ++count_;
        return npos;
    }

    // Adds `position` unless its key is there already: gives the position that has the key, or npos
    // when `position` was added.
    template <class KeyAt>
    std::size_t insert(std::size_t position, const KeyAt& key_at) {
        std::size_t& slot = slot_for(key_at(position), key_at);
        if (slot != 0) return slot - 1;
        slot = position + 1;
        ++count_;
        return npos;
    }

private:
    static constexpr std::size_t MIN_SIZE = 16;  // a power of two, as every size

    // Eight bytes at a time, each word mixed in by a multiplication: keys are short ids, and the
    // standard hash, which goes byte by byte through a library call, took most of a lookup.
    static std::uint64_t hash(std::string_view key) {
        constexpr std::uint64_t MUL = 0x9E3779B97F4A7C15ull;
        std::uint64_t h = key.size() * MUL;
        const auto mix = [&h](std::uint64_t word) {
            h = (h ^ word) * MUL;
            h ^= h >> 29;
        };
        std::size_t at = 0;
        for (; at + 8 <= key.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, key.data() + at, 8);
            mix(word);
        }
        if (at < key.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, key.data() + at, key.size() - at);
            mix(word);
        }
        return h ^ (h >> 32);
    }
    std::size_t home(std::string_view key) const { return static_cast<std::size_t>(hash(key)) & (slots_.size() - 1); }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots_.size() - 1); }

    // The slot that holds `key`, or the free slot where it would go (with room made for it).
    template <class KeyAt>
    std::size_t& slot_for(std::string_view key, const KeyAt& key_at) {
        if ((count_ + 1) * 2 > slots_.size()) rehash(slots_.empty() ? MIN_SIZE : slots_.size() * 2, key_at);
        std::size_t i = home(key);
        while (slots_[i] != 0 && key_at(slots_[i] - 1) != key) i = next(i);
        return slots_[i];
    }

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
