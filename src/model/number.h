#pragma once
// A number that remembers whether it is whole or real: the state file and some labels
// tell 4 from 4.0, so every amount that is stored or shown carries its kind.

namespace proviantor {

struct Num {
    double value = 0.0;
    bool is_real = false;

    static constexpr Num whole(double v) { return Num{v, false}; }
    static constexpr Num real(double v) { return Num{v, true}; }
    friend bool operator==(const Num&, const Num&) = default;
};

}  // namespace proviantor
