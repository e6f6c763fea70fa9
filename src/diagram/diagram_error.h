#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <exception>

namespace lumivex {

// An error the diagram component raises to its caller: a number and a
// description, as a caller of the component sees them.
class DiagramError : public std::exception {
public:
    // &H8004115C: a property value the component rejects (a grid count below 1).
    static constexpr int32_t kInvalidPropertyValue = -2147217060;
    // An index outside the bounds of the item arrays or of DiagData.
    static constexpr int32_t kOutOfRange = 9;
    // A value that does not fit its 16-bit integer form.
    static constexpr int32_t kOverflow = 6;

    DiagramError(int32_t number, QString description);

    static DiagramError invalidPropertyValue();
    static DiagramError outOfRange();
    static DiagramError overflow();

    int32_t number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    int32_t m_number;
    QString m_description;
    QByteArray m_what;
};

}  // namespace lumivex
