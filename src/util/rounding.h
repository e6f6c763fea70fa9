#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace lumivex {

// Rounds to the nearest whole number, halves to the even neighbour
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), as every whole-number conversion of the
// system does.
inline double roundHalfEven(double v) {
    return std::nearbyint(v);
}

// Half-even rounding into a 32-bit integer; nullopt when the result lies
// outside the 32-bit range or v is not a number (an overflow error).
inline std::optional<int32_t> roundToInt32(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v);
    if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(r);
}

}  // namespace lumivex
