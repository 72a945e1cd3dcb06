// SPDX-License-Identifier: MIT

#pragma once

// A double whose every operation is checked. A division by zero or an
// overflow makes a result infinite or not a number; such a result can neither
// be written into a result text nor safely compared. The first such operation
// of a run faults the run: a flag that stays set, as the floating-point unit's
// own exception flags do, and 0 in place of the result, so that the rest of
// the run goes on with finite numbers only. From that operation on the run
// writes no text, and it ends with the "impossible calculation" warning: the
// texts written before the fault stay. The arithmetic itself is the plain
// double arithmetic, one rounding per operation in the order written.

#include "calc/number_text.h"

#include <cmath>
#include <compare>

namespace calc {

class Num {
public:
    constexpr Num(double x = 0) : x_(x) {}
    constexpr double value() const { return x_; }

    friend Num operator+(Num a, Num b) { return checked(a.x_ + b.x_); }
    friend Num operator-(Num a, Num b) { return checked(a.x_ - b.x_); }
    friend Num operator*(Num a, Num b) { return checked(a.x_ * b.x_); }
    friend Num operator/(Num a, Num b) { return checked(a.x_ / b.x_); }
    friend std::partial_ordering operator<=>(Num a, Num b) { return a.x_ <=> b.x_; }
    friend bool operator==(Num a, Num b) { return a.x_ == b.x_; }

    // The fault flag of the calculation on this thread.
    static bool faulted() { return faulted_; }
    static void fault() { faulted_ = true; }
    static void clearFault() { faulted_ = false; }

private:
    static Num checked(double x)
    {
        if (!std::isfinite(x)) [[unlikely]] {
            fault();
            return Num(0);
        }
        return Num(x);
    }

    static inline thread_local bool faulted_ = false;
    double x_;
};

inline Num Int(Num x)
{
    return Int(x.value());
}

// x raised to the power 2.
inline Num squared(Num x)
{
    return x * x;
}

} // namespace calc
