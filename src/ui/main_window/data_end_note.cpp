#include "ui/main_window/data_end_note.h"

#include "data/value_list.h"

namespace lumivex {

QString dataEndNote(const std::optional<DataExtent>& extent, double start, double end,
                    const QLocale& locale) {
    if (!extent) return QStringLiteral("Keine Daten");
    // The last value stands for its whole minute; half a second of slack
    // keeps an end on that minute's end from counting as past it.
    constexpr double kMinute = 1.0 / 1440;
    constexpr double kSlack = 0.5 / 86400;
    const QString last = listRowTimeText(extent->last, locale);
    if (extent->last + kMinute <= start + kSlack || end <= extent->first + kSlack)
        return QStringLiteral("Keine Daten im Zeitraum (Daten von %1 bis %2)")
            .arg(listRowTimeText(extent->first, locale), last);
    if (end > extent->last + kMinute + kSlack) return QStringLiteral("Keine Daten nach ") + last;
    return QStringLiteral("Daten bis ") + last;
}

}  // namespace lumivex
