#include "data/wind_vectors.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "data/aggregate.h"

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

// 1.5 * 2^52: adding and subtracting it rounds to the nearest whole number
// (in the default rounding mode) and leaves that number in the low bits.
constexpr double kShift = 6755399441055744.0;

// atan on [0, 1] in three pieces: u = (mn - a mx) / (mx + a mn) with
// a = 0, 1/2 or 1 keeps |u| below 7/16, where the kernel needs eleven terms;
// atan(a) is added back in two parts. Pieces, quadrants and mirrors are
// chosen by index and select rather than branches, since directions arrive in
// no predictable order.
constexpr double kA[3] = {0.0, 0.5, 1.0};
constexpr double kAtanHi[3] = {0.0, 4.63647609000806093515e-01, 7.85398163397448278999e-01};
constexpr double kAtanLo[3] = {0.0, 2.26987774529616870924e-17, 3.06161699786838301793e-17};
constexpr double aT[] = {
    3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
    -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
    6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
    -3.65315727442169155270e-02, 1.62858201153657823623e-02};
constexpr double kPio2Hi = 1.57079632679489655800e+00, kPio2Lo = 6.12323399573676603587e-17;
constexpr double kPiHi = 3.14159265358979311600e+00, kPiLo = 1.22464679914735317720e-16;
constexpr double kSign[2] = {1.0, -1.0};

}  // namespace

void sinCosRadians(double x, double& s, double& c) {
    if (!(std::fabs(x) <= kFastSinCosLimit)) {
        s = std::sin(x);
        c = std::cos(x);
        return;
    }
    // Nearest whole number by the shift; nearbyint would cost a library
    // call that saves the floating-point state.
    const double n = (x * kInvPio2 + kShift) - kShift;
    // x - n * pio2_1 is exact (both are within a factor 2, or n is 0).
    const double r = (x - n * kPio2_1) - n * kPio2_1t;
    const double z = r * r;
    const double ks = r + r * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    const double kc =
        w + (((1.0 - w) - hz) + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6))))));
    // Quadrant n mod 4: 0 (s, c), 1 (c, -s), 2 (-s, -c), 3 (-c, s). Chosen by
    // index rather than branches: directions arrive in no predictable order.
    const unsigned q = static_cast<unsigned>(static_cast<long long>(n)) & 3u;
    const double pair[2] = {ks, kc};
    const double sign[4] = {1.0, 1.0, -1.0, -1.0};
    s = sign[q] * pair[q & 1u];
    c = sign[(q + 1u) & 3u] * pair[(q & 1u) ^ 1u];
}

double directionDegrees(double X, double Y) {
    const double ax = std::fabs(X), ay = std::fabs(Y);
    if (!(ax > 0 || ay > 0)) return 0;  // no direction
    const double both[2] = {ax, ay};
    const int swap = ay > ax;
    const double mx = both[swap];
    const double mn = both[swap ^ 1];
    const int id = (mn >= 0.4375 * mx) + (mn >= 0.6875 * mx);
    const double a = kA[id];
    const double u = (mn - a * mx) / (mx + a * mn);
    const double z = u * u;
    const double w = z * z;
    const double s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    const double s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    double t = kAtanHi[id] - ((u * (s1 + s2) - kAtanLo[id]) - u);
    const double turned[2] = {t, (kPio2Hi - t) + kPio2Lo};
    t = turned[swap];
    const double mirrored[2] = {t, (kPiHi - t) + kPiLo};
    t = mirrored[X < 0];
    return kSign[std::signbit(Y)] * t * kDirRadToDeg;
}

namespace {

void weightedVectorsScalar(const double* dir, const double* spd, size_t from, size_t n, double* cx,
                           double* sy, double* aw) {
    for (size_t i = from; i < n; ++i) {
        const double d = dir[i];
        const double s = spd[i];
        if (isUsableValue(d) && isUsableValue(s)) {
            double sn, cs;
            sinCosRadians(d * kDirDegToRad, sn, cs);
            cx[i] = s * cs;
            sy[i] = s * sn;
            aw[i] = std::fabs(s);
        } else {
            cx[i] = 0;
            sy[i] = 0;
            aw[i] = 0;
        }
    }
}

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define LUMIVEX_VECTOR_KERNELS 1

// The compiler's vector types of W doubles and of W 64-bit integers.
template <int W>
struct Vec;
template <>
struct Vec<2> {
    typedef double d __attribute__((vector_size(16)));
    typedef long long i __attribute__((vector_size(16)));
};
template <>
struct Vec<4> {
    typedef double d __attribute__((vector_size(32)));
    typedef long long i __attribute__((vector_size(32)));
};

// The scalar kernel above, W minutes at a time, in the compiler's vector
// types; the same operations in the same order, so every lane's result is
// the scalar one, except that a processor with fused multiply-add rounds
// some steps once instead of twice (a difference in the last bit or two).
template <int W>
__attribute__((always_inline)) inline void weightedVectorsBody(const double* dir, const double* spd, size_t n,
                                                               double* cx, double* sy, double* aw,
                                                               size_t& done) {
    using vd = typename Vec<W>::d;
    using vi = typename Vec<W>::i;
    const vi absMask = (vi){} + 0x7fffffffffffffffLL;
    const vd zero = (vd){};
    size_t i = 0;
    for (; i + W <= n; i += W) {
        vd d, s;
        std::memcpy(&d, dir + i, sizeof d);
        std::memcpy(&s, spd + i, sizeof s);
        const vd ad = (vd)((vi)d & absMask);
        const vi usable = (ad < NoValue) & (d != zero) & ((vd)((vi)s & absMask) < NoValue) & (s != zero);
        const vd as = (vd)((vi)s & absMask & usable);
        const vd x = (vd)((vi)(d * kDirDegToRad) & usable);
        const vd w = (vd)((vi)s & usable);
        bool far = false;
        const vd ax = (vd)((vi)x & absMask);
        for (int l = 0; l < W; ++l) far |= !(ax[l] <= kFastSinCosLimit);
        if (far) {
            weightedVectorsScalar(dir, spd, i, i + W, cx, sy, aw);
            continue;
        }
        const vd t = x * kInvPio2 + kShift;
        const vd k = t - kShift;
        const vd r = (x - k * kPio2_1) - k * kPio2_1t;
        const vd z = r * r;
        const vd ks = r + r * z * (S1 + z * (S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)))));
        const vd hz = 0.5 * z;
        const vd one = zero + 1.0;
        const vd wv = one - hz;
        const vd kc =
            wv + (((one - wv) - hz) + z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6))))));
        const vi q = (vi)t & 3;
        const vi swap = (q & 1) != 0;
        const vi ksBits = (vi)ks, kcBits = (vi)kc;
        const vi sBits = (swap & kcBits) | (~swap & ksBits);
        const vi cBits = (swap & ksBits) | (~swap & kcBits);
        const vd sn = (vd)(sBits ^ ((q & 2) << 62));
        const vd cs = (vd)(cBits ^ (((q + 1) & 2) << 62));
        const vd ocx = w * cs, osy = w * sn;
        std::memcpy(cx + i, &ocx, sizeof ocx);
        std::memcpy(sy + i, &osy, sizeof osy);
        std::memcpy(aw + i, &as, sizeof as);
    }
    done = i;
}

__attribute__((target("avx2,fma"))) void weightedVectorsAvx2(const double* dir, const double* spd, size_t n,
                                                             double* cx, double* sy, double* aw,
                                                             size_t& done) {
    weightedVectorsBody<4>(dir, spd, n, cx, sy, aw, done);
}

void weightedVectorsSse2(const double* dir, const double* spd, size_t n, double* cx, double* sy, double* aw,
                         size_t& done) {
    weightedVectorsBody<2>(dir, spd, n, cx, sy, aw, done);
}

// directionDegrees, W resultants at a time; the scalar result up to the
// rounding of fused multiply-adds.
template <int W>
__attribute__((always_inline)) inline void directionsBody(const double* X, const double* Y, size_t n,
                                                          double* out, size_t& done) {
    using vd = typename Vec<W>::d;
    using vi = typename Vec<W>::i;
    const vi absMask = (vi){} + 0x7fffffffffffffffLL;
    const vi signMask = ~absMask;
    const vd zero = (vd){};
// Lane-wise m ? a : b (m all ones or all zeros per lane); a macro, since a
// function taking these vectors would not inline into the wider target.
#define LUMIVEX_SEL(m, a, b) ((vd)(((m) & (vi)(a)) | (~(m) & (vi)(b))))
    size_t i = 0;
    for (; i + W <= n; i += W) {
        vd x, y;
        std::memcpy(&x, X + i, sizeof x);
        std::memcpy(&y, Y + i, sizeof y);
        const vd ax = (vd)((vi)x & absMask), ay = (vd)((vi)y & absMask);
        const vi some = (ax > zero) | (ay > zero);
        const vi swap = ay > ax;
        const vd mx = LUMIVEX_SEL(swap, ay, ax);
        const vd mn = LUMIVEX_SEL(swap, ax, ay);
        const vi m1 = mn >= 0.4375 * mx;
        const vi m2 = mn >= 0.6875 * mx;
        const vd a = LUMIVEX_SEL(m2, zero + kA[2], LUMIVEX_SEL(m1, zero + kA[1], zero + kA[0]));
        const vd hi =
            LUMIVEX_SEL(m2, zero + kAtanHi[2], LUMIVEX_SEL(m1, zero + kAtanHi[1], zero + kAtanHi[0]));
        const vd lo =
            LUMIVEX_SEL(m2, zero + kAtanLo[2], LUMIVEX_SEL(m1, zero + kAtanLo[1], zero + kAtanLo[0]));
        const vd u = (mn - a * mx) / (mx + a * mn);
        const vd z = u * u;
        const vd w = z * z;
        const vd s1 = z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
        const vd s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
        vd t = hi - ((u * (s1 + s2) - lo) - u);
        t = LUMIVEX_SEL(swap, (kPio2Hi - t) + kPio2Lo, t);
        t = LUMIVEX_SEL(x < zero, (kPiHi - t) + kPiLo, t);
        t = (vd)((vi)t ^ ((vi)y & signMask));
        const vd deg = LUMIVEX_SEL(some, t * kDirRadToDeg, zero);
        std::memcpy(out + i, &deg, sizeof deg);
    }
    done = i;
}
#undef LUMIVEX_SEL

__attribute__((target("avx2,fma"))) void directionsAvx2(const double* X, const double* Y, size_t n,
                                                        double* out, size_t& done) {
    directionsBody<4>(X, Y, n, out, done);
}

void directionsSse2(const double* X, const double* Y, size_t n, double* out, size_t& done) {
    directionsBody<2>(X, Y, n, out, done);
}

// The wide kernels need AVX2 and fused multiply-add (every processor with
// AVX2 in use has both); others take the two-lane form.
bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    return has;
}
#endif

}  // namespace

void weightedDirectionVectors(const double* dir, const double* spd, size_t n, double* cx, double* sy,
                              double* aw) {
    size_t done = 0;
#ifdef LUMIVEX_VECTOR_KERNELS
    if (hasAvx2())
        weightedVectorsAvx2(dir, spd, n, cx, sy, aw, done);
    else
        weightedVectorsSse2(dir, spd, n, cx, sy, aw, done);
#endif
    weightedVectorsScalar(dir, spd, done, n, cx, sy, aw);
}

void directionDegrees(const double* X, const double* Y, size_t n, double* out) {
    size_t done = 0;
#ifdef LUMIVEX_VECTOR_KERNELS
    if (hasAvx2())
        directionsAvx2(X, Y, n, out, done);
    else
        directionsSse2(X, Y, n, out, done);
#endif
    for (size_t i = done; i < n; ++i) out[i] = directionDegrees(X[i], Y[i]);
}

}  // namespace lumivex
