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
        const double a = A * kDirDegToRad;
        const double x = d * kDirDegToRad;
        const double Y = std::sin(a) * R + std::sin(x) * s;
        const double X = std::cos(a) * R + std::cos(x) * s;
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
    std::vector<double> X, Y, mass, direction;  // per interval
    std::vector<uint32_t> pairs;
};
WindScratch& windScratch() {
    static thread_local WindScratch s;
    return s;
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
    WindScratch& w = windScratch();
    double* cx = room(w.cx, n);
    double* sy = room(w.sy, n);
    double* aw = room(w.aw, n);
    weightedDirectionVectors(directions.data(), speeds.data(), n, cx, sy, aw);

    // The running resultant's direction and length turn back into the
    // resultant itself at every step (sin(A) R = Y, cos(A) R = X), so the sum
    // of the speed-weighted unit vectors is the same resultant.
    double* X = room(w.X, nb);
    double* Y = room(w.Y, nb);
    double* mass = room(w.mass, nb);
    uint32_t* pairs = room(w.pairs, nb);
    for (size_t b = 0; b < nb; ++b) {
        const size_t from = std::min(n, b * iv), to = std::min(n, from + iv);
        double x = 0, y = 0, m = 0;
        uint32_t p = 0;
        for (size_t i = from; i < to; ++i) {
            x += cx[i];
            y += sy[i];
            m += aw[i];
            p += aw[i] > 0;
        }
        X[b] = x;
        Y[b] = y;
        mass[b] = m;
        pairs[b] = p;
    }
    // The direction of each resultant: what the arcsine rule gives for it,
    // taken from X and Y without the rule's square roots and divisions.
    double* direction = room(w.direction, nb);
    directionDegrees(X, Y, nb, direction);

    for (size_t b = 0; b < nb; ++b) {
        if (pairs[b] == 0) {
            out[b] = NoValue;
            continue;
        }
        // |R| > kCancelShare mass, compared squared (mass^2 cannot underflow here).
        const double limit = kCancelShare * mass[b];
        if (!(mass[b] >= kTinyMass) || !(X[b] * X[b] + Y[b] * Y[b] > limit * limit)) {
            const size_t from = b * iv;
            auto part = [&](std::span<const double> all) {
                return from >= all.size() ? std::span<const double>() : all.subspan(from, std::min(iv, all.size() - from));
            };
            out[b] = WindDirectionMeanRunning(part(directions), part(speeds), lo, hi);
            continue;
        }
        double A = direction[b];
        if (A < 0) A = A + 360;
        if (A == 0) A = 360;
        out[b] = CheckValue(A, lo, hi);
    }
}

double WindDirectionMean(std::span<const double> directions, std::span<const double> speeds, double lo,
                         double hi) {
    const size_t n = std::min(directions.size(), speeds.size());
    double out = NoValue;
    WindDirectionMeans(directions.first(n), speeds.first(n), static_cast<int64_t>(std::max<size_t>(n, 1)), 1, lo, hi,
                       &out);
    return out;
}

}  // namespace lumivex
