/*
 * Converts between Windows-1252 bytes and UTF-16 text through one table for 0x80 to 0x9F, the
 * range where byte and code unit can differ. Decoding indexes the table, encoding searches it.
 */
#include "util/cp1252.h"

#include <string>

namespace lumivex {

namespace {
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
}

QString decodeCp1252(std::string_view bytes) {
    QString out;
    // Each byte gives exactly one UTF-16 unit, so the loop can write through dst without growing
    // the string.
    out.resize(static_cast<qsizetype>(bytes.size()));
    QChar* dst = out.data();
    for (unsigned char b : bytes) {
        *dst++ = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : static_cast<char16_t>(b));
    }
    return out;
}

std::string encodeCp1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        // Stays '?' unless the search succeeds: 0x20AC sits at index 0 and becomes byte 0x80. A
        // surrogate pair gives two '?'.
        char mapped = '?';
        for (int i = 0; i < 32; ++i) {
            if (kHigh[i] == u) {
                mapped = static_cast<char>(0x80 + i);
                break;
            }
        }
        out.push_back(mapped);
    }
    return out;
}

}  // namespace lumivex
