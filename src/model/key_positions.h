#pragma once
// A set of positions in a vector of (key, value) pairs, found by their key: a standard unordered
// set whose hash and equality read the key at a position, so that no key is copied and a lookup by
// text needs no position. The pairs at the positions held must keep their keys; the vector may
// grow (the set holds positions, not addresses).

#include <cstddef>
#include <functional>
#include <string_view>
#include <unordered_set>

namespace proviantor {

template <class Pairs>
class KeyPositions {
public:
    KeyPositions(const Pairs* pairs = nullptr, std::size_t first = 0)
        : set_(0, Hash{{pairs, first}}, Equal{{pairs, first}}) {}

    // Adds the position; false (and nothing added) when a position with its key is there already.
    bool insert(std::size_t position) { return set_.insert(position).second; }
    // The position with this key, or nothing.
    const std::size_t* find(std::string_view key) const {
        const auto found = set_.find(key);
        return found == set_.end() ? nullptr : &*found;
    }
    void reserve(std::size_t count) { set_.reserve(count); }
    bool empty() const { return set_.empty(); }

private:
    // The key of a position (counted from `first`), or a key given as text.
    struct KeyOf {
        const Pairs* pairs;
        std::size_t first;
        std::string_view operator()(std::size_t position) const { return (*pairs)[first + position].first; }
        std::string_view operator()(std::string_view key) const { return key; }
    };
    struct Hash {
        using is_transparent = void;
        KeyOf key;
        template <class T>
        std::size_t operator()(const T& t) const { return std::hash<std::string_view>{}(key(t)); }
    };
    struct Equal {
        using is_transparent = void;
        KeyOf key;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const { return key(a) == key(b); }
    };
    std::unordered_set<std::size_t, Hash, Equal> set_;
};

}  // namespace proviantor
