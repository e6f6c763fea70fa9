/*
 * Turns the period in view into a form that still fits on another day, and a session into settings
 * values and back. rememberPeriod sorts a period into a preset, a recent length or fixed dates,
 * and recallPeriod works out the period again from that form and the new current time.
 * sessionFromValues reads the keys that sessionValues writes and refuses the session as a whole
 * when a needed value is missing or out of range. The current time comes in as an argument and no
 * state is kept between calls.
 */
#include "ui/main_window/session_state.h"

#include <QFileInfo>
#include <algorithm>
#include <array>

namespace lumivex {

namespace {

// The presets that name the same period all day long.
constexpr std::array kCalendarPresets = {
    PeriodPreset::Today,         PeriodPreset::Yesterday,   PeriodPreset::CurrentMonth,
    PeriodPreset::PreviousMonth, PeriodPreset::CurrentYear, PeriodPreset::PreviousYear,
    PeriodPreset::ProjectPeriod,
};

const QString kGroup = QStringLiteral("Sitzung/");

}  // namespace

PeriodMemory rememberPeriod(const Period& shown, double now, double from, double to, int intervalMinutes) {
    PeriodMemory m;
    // Presets go first, so a period that equals one is kept as that preset even if it also ends
    // about now. When two presets give the same period, the earlier one in the array wins.
    for (PeriodPreset p : kCalendarPresets) {
        if (presetPeriod(p, now, from, to, intervalMinutes) == shown) {
            m.kind = PeriodMemory::Kind::Preset;
            m.preset = p;
            return m;
        }
    }
    // Ends within the last day or up to one interval ahead: "the last ...".
    const double interval = intervalMinutes / 1440.0;
    // Day numbers count in days, so 10 minutes are 10 / 1440 = 0.0069. With now = 100.5 an end
    // from 99.5 to 100.5069 counts as recent; the 1e-9 absorbs rounding at the upper edge.
    if (shown.span() > 0 && shown.end >= now - 1 && shown.end <= now + interval + 1e-9) {
        m.kind = PeriodMemory::Kind::Recent;
        m.length = shown.span();
        return m;
    }
    m.kind = PeriodMemory::Kind::Fixed;
    m.fixed = shown;
    return m;
}

Period recallPeriod(const PeriodMemory& m, double now, double from, double to, int intervalMinutes) {
    switch (m.kind) {
        case PeriodMemory::Kind::Preset:
            return presetPeriod(m.preset, now, from, to, intervalMinutes);
        case PeriodMemory::Kind::Recent: {
            // Up to the grid point after now, as long as it was.
            const double end = snapOutward(Period{now, now}, intervalMinutes).end;
            // The start is counted back from the snapped end, which keeps the remembered length
            // exactly.
            return Period{end - m.length, end};
        }
        case PeriodMemory::Kind::Fixed:
            break;
    }
    return m.fixed;
}

Period firstLookPeriod(double now, double from, double to) {
    // A project period with to <= from is ignored. With from = 100, to = 150 and now = 200, last
    // is 150, so the look ends at the project's data and not at today.
    const double last = to > from ? std::min(now, to) : now;
    const double end = snapOutward(Period{last, last}, kFirstLookInterval).end;
    // The start is not limited by from: a project shorter than 7 days still gets a span of 7 days.
    return Period{end - 7, end};
}

std::vector<std::pair<QString, QVariant>> sessionValues(const SessionState& s) {
    // Every field is written whatever the period's kind, because reading back demands that each
    // number converts.
    return {
        {kGroup + QStringLiteral("Datenbank"), s.database},
        {kGroup + QStringLiteral("Projekt"), s.project},
        {kGroup + QStringLiteral("Kanal"), s.channel},
        {kGroup + QStringLiteral("Ansicht"), s.view},
        {kGroup + QStringLiteral("Mittelung"), s.intervalMinutes},
        {kGroup + QStringLiteral("Zeitraum"), int(s.period.kind)},
        {kGroup + QStringLiteral("Vorgabe"), int(s.period.preset)},
        {kGroup + QStringLiteral("Laenge"), s.period.length},
        {kGroup + QStringLiteral("Von"), s.period.fixed.start},
        {kGroup + QStringLiteral("Bis"), s.period.fixed.end},
        {kGroup + QStringLiteral("Fenster"), s.geometry},
    };
}

std::optional<SessionState> sessionFromValues(const std::function<QVariant(const QString& key)>& value) {
    SessionState s;
    s.database = value(kGroup + QStringLiteral("Datenbank")).toString();
    s.project = value(kGroup + QStringLiteral("Projekt")).toString();
    if (s.database.isEmpty() || s.project.isEmpty()) return std::nullopt;
    bool ok = true;
    // Gathers failures in ok, so that one check after the last number covers them all; a missing
    // key fails the conversion too.
    auto number = [&](const QString& key) {
        bool one = false;
        const double v = value(kGroup + key).toDouble(&one);
        ok = ok && one;
        return v;
    };
    s.channel = int32_t(number(QStringLiteral("Kanal")));
    s.view = int(number(QStringLiteral("Ansicht")));
    s.intervalMinutes = int32_t(number(QStringLiteral("Mittelung")));
    const int kind = int(number(QStringLiteral("Zeitraum")));
    const int preset = int(number(QStringLiteral("Vorgabe")));
    s.period.length = number(QStringLiteral("Laenge"));
    s.period.fixed.start = number(QStringLiteral("Von"));
    s.period.fixed.end = number(QStringLiteral("Bis"));
    s.geometry = value(kGroup + QStringLiteral("Fenster")).toByteArray();
    // The ranges are checked before the casts below, so that no number outside them becomes an
    // enum value. The geometry is not a reason to refuse: an empty one is skipped when the window
    // is set up.
    if (!ok || kind < 0 || kind > int(PeriodMemory::Kind::Fixed) || preset < 0 ||
        preset > int(PeriodPreset::ProjectPeriod) || (s.view != 0 && s.view != 1))
        return std::nullopt;
    s.period.kind = PeriodMemory::Kind(kind);
    s.period.preset = PeriodPreset(preset);
    // Written as !(x > 0) so that a NaN is refused as well.
    if (s.period.kind == PeriodMemory::Kind::Recent && !(s.period.length > 0)) return std::nullopt;
    if (s.period.kind == PeriodMemory::Kind::Fixed && !(s.period.fixed.end > s.period.fixed.start))
        return std::nullopt;
    return s;
}

bool sameDatabase(const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so a missing file matches
    // nothing, not even itself. Links to one file compare equal.
    return !ca.isEmpty() && ca == cb;
}

}  // namespace lumivex
