#pragma once

#include <cstddef>

namespace lumivex {

// Trigonometry of the wind-direction mean: the sines and cosines of a year
// of directions and the direction of each interval's resultant, fast and
// within about an ulp of the C library.

// sin and cos of x (radians) within about an ulp of the C library, without
// its call cost (Cody-Waite reduction by pi/2, minimax kernels); beyond
// |x| = 1e5 and for NaN the library itself answers.
void sinCosRadians(double x, double& s, double& c);

// The direction of the vector (X, Y) in degrees, -180 < A <= 180, as
// atan2(Y, X) x 57.2957795130823, within about an ulp of the C library;
// 0 for the zero vector.
double directionDegrees(double X, double Y);
// The same for n vectors at once: out[i] = directionDegrees(X[i], Y[i]),
// to the last bit or two (fused multiply-adds round once where the scalar
// form rounds twice).
void directionDegrees(const double* X, const double* Y, size_t n, double* out);

// For every minute i < n: the speed-weighted unit vector of the pair
// (dir[i] degrees, spd[i]) when both are usable values (see isUsableValue),
// cx[i] = spd[i] cos(dir[i]), sy[i] = spd[i] sin(dir[i]) with the degree
// factor 0.0174532925199433, and aw[i] = |spd[i]|; (0, 0) and 0 for any
// other minute (so aw[i] > 0 exactly for the usable pairs). The sines and
// cosines are those of sinCosRadians, several minutes at once where the
// processor can (to the last bit or two: with fused multiply-add some steps
// round once instead of twice).
void weightedDirectionVectors(const double* dir, const double* spd, size_t n, double* cx, double* sy,
                              double* aw);

}  // namespace lumivex
