#pragma once

namespace lumivex {

// Marks an interval or limit without usable value; stored values of this
// magnitude or more are invalid.
constexpr double NoValue = 99999900.0;
// A measured zero in a yearly channel file (a stored 0 means "no measurement").
constexpr double kMeasuredZero = 1e-300;
// The bounds the builders pass to CheckValue.
constexpr double kCheckLow = -99999999.0;
constexpr double kCheckHigh = 99999999.0;

// NoValue when v is not a number, |v| >= NoValue (infinities included),
// v > hi or v < lo; kMeasuredZero when v is exactly 0; v otherwise.
double CheckValue(double v, double lo, double hi);

}  // namespace lumivex
