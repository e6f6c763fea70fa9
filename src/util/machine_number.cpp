#include "util/machine_number.h"

#include <charconv>
#include <cmath>

namespace lumivex {

char* writeMachineNumber(char* out, double v) {
    // A whole number below 1e17 has at most 17 digits, which "%.17g" writes
    // as they are: the integer conversion gives the same text several times
    // faster (gap markers, counts and whole values are frequent). Negative
    // zero keeps its sign through the general path.
    if (v == std::trunc(v) && std::fabs(v) < 1e17 && (v != 0 || !std::signbit(v)))
        return std::to_chars(out, out + kMachineNumberMaxChars, static_cast<long long>(v)).ptr;
    // to_chars with a precision formats as printf does in the "C" locale.
    return std::to_chars(out, out + kMachineNumberMaxChars, v, std::chars_format::general, 17).ptr;
}

void appendMachineNumber(std::string& out, double v) {
    char buf[kMachineNumberMaxChars];
    out.append(buf, writeMachineNumber(buf, v));
}

void appendMachineNumber(QByteArray& out, double v) {
    char buf[kMachineNumberMaxChars];
    out.append(buf, writeMachineNumber(buf, v) - buf);
}

QString machineNumberText(double v) {
    char buf[kMachineNumberMaxChars];
    return QString::fromLatin1(buf, writeMachineNumber(buf, v) - buf);
}

std::optional<double> machineNumber(QStringView text) {
    // Only ASCII digits, signs, "." and the exponent letter can form a
    // number; anything else (also a digit of another script) rejects it.
    std::string s;
    s.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        const bool allowed =
            (u >= u'0' && u <= u'9') || u == u'.' || u == u'-' || u == u'+' || u == u'e' || u == u'E';
        if (!allowed) return std::nullopt;
        s += static_cast<char>(u);
    }
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars takes no leading "+"; a sign after it ("+-1") stays wrong.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && (*first == '-' || *first == '+')) return std::nullopt;
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec != std::errc() || end != last || first == last || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace lumivex
