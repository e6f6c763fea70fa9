#include "util/leading_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lumivex {

namespace {

bool asciiDigit(QChar c) {
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The value of a number from_chars found out of range: beyond the largest
// double it is infinite, below the smallest it is 0, as strtod gives them.
// mantissa holds the digits with at most one ".", exponent the decimal
// exponent written after them.
double outOfRange(const std::string& mantissa, long long exponent, bool negative) {
    // Decimal places of the first significant digit relative to the point.
    long long magnitude = 0;
    bool seenPoint = false, seenDigit = false;
    for (char c : mantissa) {
        if (c == '.') {
            seenPoint = true;
        } else if (c != '0' || seenDigit) {
            if (!seenDigit && seenPoint) break;
            seenDigit = true;
            if (!seenPoint) ++magnitude;
        } else if (seenPoint) {
            --magnitude;
        }
    }
    const double v = magnitude + exponent > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -v : v;
}

}  // namespace

double leadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t'))) ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    std::string s;
    if (negative) s += '-';
    const size_t mantissaStart = s.size();
    bool digits = false;
    while (i < n && asciiDigit(text[i])) {
        s += static_cast<char>(text[i++].unicode());
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        s += '.';
        ++i;
        while (i < n && asciiDigit(text[i])) {
            s += static_cast<char>(text[i++].unicode());
            digits = true;
        }
    }
    if (!digits) return 0.0;
    const std::string mantissa = s.substr(mantissaStart);
    long long exponent = 0;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        std::string e = "e";
        if (j < n && (text[j] == QLatin1Char('-') || text[j] == QLatin1Char('+')))
            e += static_cast<char>(text[j++].unicode());
        bool expDigits = false;
        while (j < n && asciiDigit(text[j])) {
            e += static_cast<char>(text[j++].unicode());
            // Saturated: beyond this the exponent only decides inf or 0.
            if (exponent < 100000) exponent = exponent * 10 + (text[j - 1].unicode() - u'0');
            expDigits = true;
        }
        if (expDigits) {
            s += e;
            if (e.size() > 1 && e[1] == '-') exponent = -exponent;
        } else {
            exponent = 0;
        }
    }
    // from_chars reads "." as decimal point under every locale; strtod
    // would follow the C library's LC_NUMERIC, which the application object
    // sets from the user's environment.
    double v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) return outOfRange(mantissa, exponent, negative);
    return v;
}

}  // namespace lumivex
