/*
 * Finds rows of kIntervals by length, stored code, list position or command-line value, and builds
 * texts from them. The table has six rows, so each lookup is a plain scan. Returned pointers point
 * into that constant table: they stay valid for the whole run and the caller must not free them.
 */
#include "data/intervals.h"

#include <QStringList>

namespace lumivex {

const IntervalEntry* IntervalByMinutes(int32_t minutes) {
    for (const IntervalEntry& e : kIntervals)
        if (e.minutes == minutes) return &e;
    return nullptr;
}

const IntervalEntry* IntervalByStoredCode(int code) {
    for (const IntervalEntry& e : kIntervals)
        if (e.storedCode == code) return &e;
    return nullptr;
}

int IntervalPositionOfCode(int code) {
    for (size_t i = 0; i < kIntervals.size(); ++i)
        if (kIntervals[i].storedCode == code) return static_cast<int>(i);
    return -1;
}

int16_t IntervalCodeAt(int position) {
    // The sign is tested before the cast to size_t, which would turn -1 into a huge index.
    if (position < 0 || position >= static_cast<int>(kIntervals.size())) return kNoIntervalCode;
    return kIntervals[static_cast<size_t>(position)].storedCode;
}

const IntervalEntry* IntervalByCliValue(QStringView value) {
    for (const IntervalEntry& e : kIntervals)
        if (value == QLatin1String(e.cliValue)) return &e;
    return nullptr;
}

QString IntervalText(int32_t minutes) {
    const IntervalEntry* e = IntervalByMinutes(minutes);
    return e ? QString::fromUtf8(e->text) : QString();
}

QString IntervalCliValueList() {
    QStringList values;
    for (const IntervalEntry& e : kIntervals) values << QLatin1String(e.cliValue);
    return values.join(QStringLiteral(", "));
}

}  // namespace lumivex
