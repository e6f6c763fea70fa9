#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "data/data_values.h"
#include "data/wind_vectors.h"

namespace lumivex {

// Aggregation modes of a channel (ChanDef::AggMode).
constexpr int32_t kAggSum = 0;
constexpr int32_t kAggMean = 1;
constexpr int32_t kAggWindDirection = 36;

// A minute value counts when its magnitude is below 99999900 and it is not
// exactly 0 (0 marks a minute without measurement). NaN never counts.
inline bool isUsableValue(double x) {
    return std::fabs(x) < NoValue && x != 0.0;
}

// The wind-direction mean of directions (degrees) weighted by speeds, pairs
// taken by index up to the shorter span; see Aggregate, mode 36.
double WindDirectionMean(std::span<const double> directions, std::span<const double> speeds, double lo,
                         double hi);

// The wind-direction means of consecutive intervals in one pass:
// out[b] = WindDirectionMean of pairs b * interval .. (b + 1) * interval - 1
// for b < blocks, each interval cut at the end of the shorter span (pairs
// beyond it are missing). Much faster than one call per interval; the
// results agree with those calls to the last bit or two (the pass computes
// many minutes at once, with fused multiply-adds where the processor has
// them). interval <= 0 gives NoValue.
void WindDirectionMeans(std::span<const double> directions, std::span<const double> speeds, int64_t interval,
                        int64_t blocks, double lo, double hi, double* out);

// The wind-direction mean in its running form, one minute after the other:
// the direction A and length R of the running resultant are updated per
// usable pair, A by the arcsine of Y/R (90 x q when |q| >= 1), mirrored for
// X < 0 and turned positive; A stays unchanged when R is 0. After the loop
// A = 0 becomes 360. Returns CheckValue(A, lo, hi), or NoValue when no usable
// pair was seen. Sines and cosines are those of sinCosRadians (within an ulp
// of the C library's). WindDirectionMean sums the speed-weighted vector instead,
// which gives this result within floating-point error, and takes this form
// itself wherever the two could differ (a resultant that cancels, or speeds
// so small that squares underflow).
double WindDirectionMeanRunning(std::span<const double> directions, std::span<const double> speeds, double lo,
                                double hi);

// Combines the minute values of one interval by `mode`:
//   0  sum of the usable values, through CheckValue(sum, lo, hi);
//   1  mean of the usable values, through CheckValue(mean, lo, hi);
//   36 wind-direction mean: values are directions in degrees, speeds the wind
//      speeds of the same minutes; every minute where both are usable adds its
//      speed-weighted direction to the resultant, whose direction in degrees
//      (0 < A <= 360: 0 becomes 360) goes through CheckValue;
//   any other mode gives 0.
// Without a usable value (mode 36: usable pair) the result is NoValue. The
// sum runs in index order, so the result does not depend on how it is called.
// Modes 0 and 1 ignore speeds. Empty spans give NoValue (modes 0, 1, 36).
inline double Aggregate(std::span<const double> values, int32_t mode, std::span<const double> speeds,
                        double lo, double hi) {
    if (mode == kAggSum || mode == kAggMean) {
        double s = 0;
        size_t c = 0;
        for (const double x : values) {
            if (isUsableValue(x)) {
                s += x;
                ++c;
            }
        }
        if (c == 0) return NoValue;
        // A single usable value is its own sum and mean, and CheckValue passes
        // it unchanged when the bounds hold every usable value (the builders'
        // bounds do); skipping the call matters at one-minute intervals.
        if (c == 1 && lo <= -NoValue && hi >= NoValue) return s;
        return CheckValue(mode == kAggSum ? s : s / static_cast<double>(c), lo, hi);
    }
    if (mode == kAggWindDirection) return WindDirectionMean(values, speeds, lo, hi);
    return 0;
}

// Degrees to radians and back, the factors the direction mean uses (the
// literal values, not the exact quotients of pi).
constexpr double kDirDegToRad = 0.0174532925199433;
constexpr double kDirRadToDeg = 57.2957795130823;

}  // namespace lumivex
