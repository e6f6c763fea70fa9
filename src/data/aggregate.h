#pragma once

#include <cstdint>
#include <span>

namespace lumivex {

// Aggregation modes of a channel (ChanDef::AggMode).
constexpr int32_t kAggSum = 0;
constexpr int32_t kAggMean = 1;
constexpr int32_t kAggWindDirection = 36;

// Combines the minute values of one interval by `mode`:
//   0  sum of the usable values, through CheckValue(sum, lo, hi);
//   1  mean of the usable values, through CheckValue(mean, lo, hi);
//   36 wind-direction mean: values are directions in degrees, speeds the wind
//      speeds of the same minutes; each minute where both are usable adds its
//      speed-weighted direction to the resultant, whose direction (degrees,
//      0 < A <= 360 after the 0 -> 360 rule) goes through CheckValue;
//   any other mode gives 0.
// A value counts as usable when its magnitude is below 99999900 and it is not
// exactly 0 (0 marks a minute without measurement; NaN is never usable).
// Without any usable value (mode 36: usable pair) the result is NoValue
// (99999900). Mode 36 pairs values and speeds by index up to the shorter of the
// two; the other modes ignore speeds.
double Aggregate(std::span<const double> values, int32_t mode, std::span<const double> speeds, double lo,
                 double hi);

// The wind-direction mean in its running form, one minute after the other:
// the direction A and length R of the running resultant are updated per
// usable pair, A by the arcsine of Y/R (90 x q when |q| >= 1), mirrored for
// X < 0 and turned positive; A stays unchanged when R is 0. After the loop
// A = 0 becomes 360. Returns CheckValue(A, lo, hi), or NoValue when no usable
// pair was seen. Aggregate gives the same result within floating-point error
// and takes this form itself wherever the two could differ.
double WindDirectionMeanRunning(std::span<const double> directions, std::span<const double> speeds, double lo,
                                double hi);

// sin and cos of x (radians) to within an ulp or so of the C library, without
// its call cost; for |x| beyond a few thousand the library is used. Shared by
// the wind-direction means so that both forms see the same unit vectors.
void sinCosRadians(double x, double& s, double& c);

}  // namespace lumivex
