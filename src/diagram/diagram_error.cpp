/*
 * Builds the numbered errors that the diagram code throws, pairing an error number with a German
 * text.
 */
#include "diagram/diagram_error.h"

#include <utility>

namespace lumivex {

// m_description is declared before m_what, so toUtf8 already reads the moved-in text; what() hands
// out a pointer into that UTF-8 copy.
DiagramError::DiagramError(int32_t number, QString description)
    : m_number(number), m_description(std::move(description)), m_what(m_description.toUtf8()) {}

DiagramError DiagramError::invalidPropertyValue() {
    return DiagramError(kInvalidPropertyValue, QStringLiteral("Ungültiger Eigenschaftswert"));
}

DiagramError DiagramError::outOfRange() {
    return DiagramError(kOutOfRange, QStringLiteral("Index außerhalb des gültigen Bereichs"));
}

DiagramError DiagramError::overflow() {
    return DiagramError(kOverflow, QStringLiteral("Überlauf"));
}

}  // namespace lumivex
