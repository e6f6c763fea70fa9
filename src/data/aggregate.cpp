#include "data/aggregate.h"

#include "data/wind_vectors.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lumivex {

namespace {

// Below this total speed the squares of the vector's components may
// underflow, and the two forms of the mean can disagree.
constexpr double kTinyMass = 1e-140;
// A resultant shorter than this share of the total speed has (nearly)
// cancelled: its direction is decided by rounding, differently in each form.
constexpr double kCancelShare = 1e-6;

// Applies the direction rule to a resultant (X, Y) of length R: the arcsine
// of q = Y / R written as arctan(q / sqrt(1 - q^2)), 90 x q for |q| >= 1,
// mirrored for X < 0 and turned positive. A is kept when R is not positive.
inline double directionOf(double X, double Y, double R, double A) {
    if (R > 0) {
        const double q = Y / R;
        if (std::fabs(q) < 1) {
            A = std::atan(q / std::sqrt(1 - q * q)) * kDirRadToDeg;
        } else {
            A = 90 * q;
        }
        if (X < 0) A = 180 - A;
        if (A < 0) A = A + 360;
    }
    return A;
}

}  // namespace

double WindDirectionMeanRunning(std::span<const double> directions, std::span<const double> speeds, double lo,
                                double hi) {
    const size_t n = std::min(directions.size(), speeds.size());
    double A = 0;
    double R = 0;
    bool seen = false;
    for (size_t i = 0; i < n; ++i) {
        const double d = directions[i];
        const double s = speeds[i];
        if (!isUsableValue(d) || !isUsableValue(s)) continue;
        double sx, cx;
        sinCosRadians(d * kDirDegToRad, sx, cx);
        double Y = sx * s;
        double X = cx * s;
        if (R != 0) {
            // (With R = 0 the old resultant adds a zero: nothing to compute.)
            double sa, ca;
            sinCosRadians(A * kDirDegToRad, sa, ca);
            Y = sa * R + Y;
            X = ca * R + X;
        }
        R = std::sqrt(X * X + Y * Y);
        A = directionOf(X, Y, R, A);
        seen = true;
    }
    if (A == 0) A = 360;
    return seen ? CheckValue(A, lo, hi) : NoValue;
}

namespace {

// Scratch of the wind-direction means, kept between calls so that a year of
// minutes is computed in memory that is already there.
struct WindScratch {
    std::vector<double> cx, sy, aw;  // per minute
    std::vector<double> X, Y, mass;  // per interval
};
WindScratch& windScratch() {
    static thread_local WindScratch s;
    return s;
}

// One interval's mean from the sums of its usable pairs (X, Y, mass) and the
// direction of (X, Y): NoValue without pairs, the running form where the sums
// cannot be trusted, else the direction turned into 0 < A <= 360.
double meanFromSums(double X, double Y, double mass, double direction, std::span<const double> directions,
                    std::span<const double> speeds, double lo, double hi) {
    // aw > 0 exactly for usable pairs, so a zero mass means none.
    if (!(mass > 0)) return NoValue;
    // |R| > kCancelShare mass, compared squared (mass^2 cannot underflow here).
    const double limit = kCancelShare * mass;
    if (!(mass >= kTinyMass) || !(X * X + Y * Y > limit * limit))
        return WindDirectionMeanRunning(directions, speeds, lo, hi);
    // Turned positive without a branch (A + 0 where A >= 0).
    double A = direction + 360.0 * static_cast<double>(direction < 0);
    if (A == 0) A = 360;
    // 0 < A <= 360 passes CheckValue unchanged within bounds that hold the
    // full turn (the builders' do).
    return lo <= 0 && hi >= 360 ? A : CheckValue(A, lo, hi);
}

template <typename T>
T* room(std::vector<T>& v, size_t n) {
    if (v.size() < n) v.resize(n);
    return v.data();
}

}  // namespace

void WindDirectionMeans(std::span<const double> directions, std::span<const double> speeds, int64_t interval,
                        int64_t blocks, double lo, double hi, double* out) {
    if (blocks <= 0) return;
    if (interval <= 0) {
        std::fill(out, out + blocks, NoValue);
        return;
    }
    const size_t iv = static_cast<size_t>(interval);
    const size_t nb = static_cast<size_t>(blocks);
    const size_t n = std::min({directions.size(), speeds.size(), iv * nb});
    // Whole intervals of about kChunkMinutes at a time, so that the vectors
    // of a chunk are still in the cache when they are summed.
    constexpr size_t kChunkMinutes = 4096;
    const size_t chunkBlocks = std::max<size_t>(1, kChunkMinutes / iv);
    WindScratch& w = windScratch();
    double* cx = room(w.cx, chunkBlocks * iv);
    double* sy = room(w.sy, chunkBlocks * iv);
    double* aw = room(w.aw, chunkBlocks * iv);
    double* sumX = room(w.X, chunkBlocks);
    double* sumY = room(w.Y, chunkBlocks);
    double* sumM = room(w.mass, chunkBlocks);
    for (size_t b0 = 0; b0 < nb; b0 += chunkBlocks) {
        const size_t b1 = std::min(nb, b0 + chunkBlocks);
        const size_t m0 = std::min(n, b0 * iv), m1 = std::min(n, b1 * iv);
        weightedDirectionVectors(directions.data() + m0, speeds.data() + m0, m1 - m0, cx, sy, aw);

        // The running resultant's direction and length turn back into the
        // resultant itself at every step (sin(A) R = Y, cos(A) R = X), so
        // the sum of the speed-weighted unit vectors is the same resultant.
        // With one minute per interval each minute's vector is the resultant.
        const double* X = cx;
        const double* Y = sy;
        const double* mass = aw;
        size_t summed = m1 - m0;  // intervals of the chunk that hold pairs' sums
        if (iv > 1) {
            for (size_t b = b0; b < b1; ++b) {
                const size_t from = std::min(n, b * iv) - m0, to = std::min(n, b * iv + iv) - m0;
                double x = 0, y = 0, m = 0;
                for (size_t i = from; i < to; ++i) {
                    x += cx[i];
                    y += sy[i];
                    m += aw[i];
                }
                sumX[b - b0] = x;
                sumY[b - b0] = y;
                sumM[b - b0] = m;
            }
            X = sumX;
            Y = sumY;
            mass = sumM;
            summed = b1 - b0;
        }
        // The direction of each resultant: what the arcsine rule gives for
        // it, taken from X and Y without the rule's square roots and divisions.
        directionDegrees(X, Y, summed, out + b0);

        for (size_t j = 0; j < b1 - b0; ++j) {
            const size_t b = b0 + j;
            if (j >= summed) {
                out[b] = NoValue;
                continue;
            }
            const size_t from = b * iv;
            auto part = [&](std::span<const double> all) {
                return from >= all.size() ? std::span<const double>()
                                          : all.subspan(from, std::min(iv, all.size() - from));
            };
            out[b] = meanFromSums(X[j], Y[j], mass[j], out[b], part(directions), part(speeds), lo, hi);
        }
    }
}

double WindDirectionMean(std::span<const double> directions, std::span<const double> speeds, double lo,
                         double hi) {
    // The same sums as WindDirectionMeans, in pieces on the stack: one
    // interval needs no scratch.
    const size_t n = std::min(directions.size(), speeds.size());
    constexpr size_t kPiece = 256;
    double cx[kPiece], sy[kPiece], aw[kPiece];
    double X = 0, Y = 0, mass = 0;
    for (size_t p = 0; p < n; p += kPiece) {
        const size_t m = std::min(kPiece, n - p);
        weightedDirectionVectors(directions.data() + p, speeds.data() + p, m, cx, sy, aw);
        for (size_t i = 0; i < m; ++i) {
            X += cx[i];
            Y += sy[i];
            mass += aw[i];
        }
    }
    return meanFromSums(X, Y, mass, directionDegrees(X, Y), directions.first(n), speeds.first(n), lo, hi);
}

}  // namespace lumivex
