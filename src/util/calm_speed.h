#pragma once

namespace lumivex {

// A wind speed below this is calm: it counts in the total of a wind rose but
// falls into no direction sector.
inline constexpr double kCalmSpeed = 0.5;

}  // namespace lumivex
