#pragma once

#include <cmath>
#include <cstdint>

namespace lumivex {

// Day numbers as whole seconds: times are compared, snapped and shifted in
// these, so that a time on a minute or interval grid stays exactly on it
// (day fractions summed from doubles drift off by an ulp).
inline constexpr int64_t kSecondsPerDay = 86400;

// The nearest whole second of a day number.
inline int64_t wholeSecondsOf(double dayNumber) {
    return std::llround(dayNumber * static_cast<double>(kSecondsPerDay));
}

// Whole seconds back into a day number.
inline double dayNumberOfSeconds(int64_t seconds) {
    return static_cast<double>(seconds) / static_cast<double>(kSecondsPerDay);
}

// a / b rounded towards minus infinity (b != 0), for times before day 0.
inline int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

}  // namespace lumivex
