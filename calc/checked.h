#pragma once

// A double whose every operation is checked. A division by zero or an
// overflow makes a result infinite or not a number; such a result can neither
// be written into a result text nor safely compared, so it ends the run with
// the "impossible calculation" warning at the very operation that made it.
// The arithmetic itself is the plain double arithmetic, one rounding per
// operation in the order written.

#include "number_text.h"

#include <cmath>
#include <compare>

namespace calc {

struct ArithmeticFault {};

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

private:
    static Num checked(double x)
    {
        if (!std::isfinite(x))
            throw ArithmeticFault{};
        return Num(x);
    }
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
