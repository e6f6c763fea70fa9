#pragma once

#include <QString>
#include <string_view>

namespace lumivex {

// Decodes Windows-1252 bytes (texts in binary files written on Windows).
// Bytes undefined in the code page (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// C1 control of the same value, as Windows does.
QString decodeCp1252(std::string_view bytes);

// Encodes to Windows-1252; characters outside the code page become '?'.
std::string encodeCp1252(const QString& text);

}  // namespace lumivex
