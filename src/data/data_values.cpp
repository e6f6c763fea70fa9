/*
 * Screens a value; the bounds are tested before zero, so a zero outside them becomes NoValue.
 */
#include "data/data_values.h"

#include <cmath>

namespace lumivex {

double CheckValue(double v, double lo, double hi) {
    if (std::isnan(v) || std::fabs(v) >= NoValue || v > hi || v < lo) return NoValue;
    if (v == 0.0) return kMeasuredZero;
    return v;
}

}  // namespace lumivex
