#include "data/aggregate.h"

#include <algorithm>
#include <cstring>

namespace lumivex {

namespace {

// pi/2 in three parts for the argument reduction: pio2_1 holds the first 33
// bits, so n * pio2_1 is exact for |n| < 2^20; pio2_1t is the rest.
constexpr double kInvPio2 = 6.36619772367581382433e-01;
constexpr double kPio2_1 = 1.57079632673412561417e+00;
constexpr double kPio2_1t = 6.07710050650619224932e-11;

// Minimax kernels on [-pi/4, pi/4] (the classic double-precision ones).
constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                 S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                 S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                 C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                 C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;

// Reduction limit of the fast path; beyond it the library answers.
constexpr double kFastSinCosLimit = 1e5;

// Below this total speed the squares of the vector's components may
// underflow, and the two forms of the mean can disagree.
constexpr double kTinyMass = 1e-140;
// A resultant shorter than this share of the total speed has (nearly)
// cancelled: its direction is decided by rounding, differently in each form.
constexpr double kCancelShare = 1e-6;

// Applies the direction rule to a resultant (X, Y) of length R: the arcsine
// of q = Y / R written as arctan(q / sqrt(1 - q^2)), 90 x q for |q| >= 1,
// mirrored for X < 0 and turned positive. A is kept when R is not positive.
template <typename AtanFn>
inline double directionOf(double X, double Y, double R, double A, AtanFn atanFn) {
    if (R > 0) {
        const double q = Y / R;
        if (std::fabs(q) < 1) {
            A = atanFn(q / std::sqrt(1 - q * q)) * kDirRadToDeg;
        } else {
            A = 90 * q;
        }
        if (X < 0) A = 180 - A;
        if (A < 0) A = A + 360;
    }
    return A;
}

}  // namespace

void sinCosRadians(double x, double& s, double& c) {
    if (!(std::fabs(x) <= kFastSinCosLimit)) {
        s = std::sin(x);
        c = std::cos(x);
        return;
    }
    // Nearest whole number by the 1.5 * 2^52 shift (round-to-nearest, as the
    // program runs); nearbyint would cost a library call that saves the
    // floating-point state.
    constexpr double kShift = 6755399441055744.0;
    const double n = (x * kInvPio2 + kShift) - kShift;
    // x - n * pio2_1 is exact (both are within a factor 2, or n is 0).
    const double r = (x - n * kPio2_1) - n * kPio2_1t;
    const double z = r * r;
    const double ks = r + r * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    const double kc = w + (((1.0 - w) - hz) + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6))))));
    // Quadrant n mod 4: 0 (s, c), 1 (c, -s), 2 (-s, -c), 3 (-c, s). Chosen by
    // index rather than branches: directions arrive in no predictable order.
    const unsigned q = static_cast<unsigned>(static_cast<long long>(n)) & 3u;
    const double pair[2] = {ks, kc};
    const double sign[4] = {1.0, 1.0, -1.0, -1.0};
    s = sign[q] * pair[q & 1u];
    c = sign[(q + 1u) & 3u] * pair[(q & 1u) ^ 1u];
}

double atanRadians(double x) {
    static constexpr double atanhi[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01,
                                        9.82793723247329054082e-01, 1.57079632679489655800e+00};
    static constexpr double atanlo[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17,
                                        1.39033110312309984516e-17, 6.12323399573676603587e-17};
    static constexpr double aT[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01,
                                    1.42857142725034663711e-01,  -1.11111104054623557880e-01,
                                    9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                                    6.66107313738753120669e-02,  -5.83357013379057348645e-02,
                                    4.97687799461593236017e-02,  -3.65315727442169155270e-02,
                                    1.62858201153657823623e-02};
    if (std::isnan(x)) return x;
    const bool negative = std::signbit(x);
    double ax = std::fabs(x);
    if (ax >= 7.3786976294838206464e19) return negative ? -(atanhi[3] + atanlo[3]) : atanhi[3] + atanlo[3];
    int id;
    if (ax < 0.4375) {
        if (ax < 7.450580596923828125e-9) return x;  // atan(x) = x to the last bit
        id = -1;
        ax = x;
    } else if (ax < 1.1875) {
        if (ax < 0.6875) {
            id = 0;
            ax = (2.0 * ax - 1.0) / (2.0 + ax);
        } else {
            id = 1;
            ax = (ax - 1.0) / (ax + 1.0);
        }
    } else if (ax < 2.4375) {
        id = 2;
        ax = (ax - 1.5) / (1.0 + 1.5 * ax);
    } else {
        id = 3;
        ax = -1.0 / ax;
    }
    const double z = ax * ax;
    const double w = z * z;
    const double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    if (id < 0) return ax - ax * (s1 + s2);
    const double r = atanhi[id] - ((ax * (s1 + s2) - atanlo[id]) - ax);
    return negative ? -r : r;
}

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
        A = directionOf(X, Y, R, A, [](double t) { return std::atan(t); });
        seen = true;
    }
    if (A == 0) A = 360;
    return seen ? CheckValue(A, lo, hi) : NoValue;
}

double WindDirectionMean(std::span<const double> directions, std::span<const double> speeds, double lo,
                         double hi) {
    const size_t n = std::min(directions.size(), speeds.size());
    const double* dir = directions.data();
    const double* spd = speeds.data();
    // The running resultant's direction and length turn back into the
    // resultant itself at every step (sin(A) R = Y, cos(A) R = X), so the sum
    // of the speed-weighted unit vectors is the same resultant.
    double X = 0, Y = 0, mass = 0;
    bool seen = false;
    for (size_t i = 0; i < n; ++i) {
        const double d = dir[i];
        const double s = spd[i];
        if (!isUsableValue(d) || !isUsableValue(s)) continue;
        double sn, cs;
        sinCosRadians(d * kDirDegToRad, sn, cs);
        Y += sn * s;
        X += cs * s;
        mass += std::fabs(s);
        seen = true;
    }
    if (!seen) return NoValue;
    const double R = std::sqrt(X * X + Y * Y);
    if (!(mass >= kTinyMass) || !(R > kCancelShare * mass))
        return WindDirectionMeanRunning(directions, speeds, lo, hi);
    double A = directionOf(X, Y, R, 0.0, atanRadians);
    if (A == 0) A = 360;
    return CheckValue(A, lo, hi);
}

}  // namespace lumivex
