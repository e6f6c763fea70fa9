#pragma once

#include <QLocale>
#include <QString>
#include <optional>

#include "data/data_extent.h"

namespace lumivex {

// The status line's note on where the shown channel's data end, for the
// period start .. end (day numbers), times as the list shows them:
// - "Daten bis 18.12.2026 17:19" while the period ends within the data;
// - "Keine Daten nach 18.12.2026 17:19" when it reaches past the last value
//   (the diagram draws that part empty);
// - "Keine Daten im Zeitraum (Daten von 01.01.2025 00:00 bis 18.12.2026
//   17:19)" when the period holds none of the data;
// - "Keine Daten" when the channel has none at all.
QString dataEndNote(const std::optional<DataExtent>& extent, double start, double end,
                    const QLocale& locale = QLocale());

}  // namespace lumivex
