#pragma once

#include <QString>

namespace lumivex {

// The leading decimal number of a text: leading blanks skipped, an optional
// sign, digits with "." as decimal point, an optional exponent; 0 when the
// text does not begin with a number ("1,5" gives 1, "abc" gives 0). Numbers
// in project ini files, limit texts on the diagram's right edge and typed
// correction factors are all read this way.
double leadingNumber(const QString& text);

}  // namespace lumivex
