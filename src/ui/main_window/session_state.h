#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "data/series_result.h"
#include "ui/main_window/period_navigation.h"

namespace lumivex {

// What "Sitzung merken" keeps of a session, free of widgets: the database
// and project it belongs to, the channel, the view, the interval, the period
// as the user means it, and the window geometry.

// The period as it is remembered: a calendar preset stays that preset
// ("Heute" is today tomorrow), a period ending about now stays "the last
// <length>" (the last 7 days are the last 7 days tomorrow), any other period
// stays where it was.
struct PeriodMemory {
    enum class Kind { Preset, Recent, Fixed };
    Kind kind = Kind::Fixed;
    PeriodPreset preset = PeriodPreset::Today;  // Kind::Preset
    double length = 0;                          // Kind::Recent: days
    Period fixed;                               // Kind::Fixed
    bool operator==(const PeriodMemory&) const = default;
};

// now: the current day number with its time; from/to: the project period.
PeriodMemory rememberPeriod(const Period& shown, double now, double from, double to, int intervalMinutes);
Period recallPeriod(const PeriodMemory& m, double now, double from, double to, int intervalMinutes);

// The first look at a project without a remembered session: the last 7 days
// of the project's data (up to now, or to the project's end when that lies
// before now) at 10 minutes.
constexpr int32_t kFirstLookInterval = 10;
Period firstLookPeriod(double now, double from, double to);

struct SessionState {
    QString database;  // the database ini (local, absolute path)
    QString project;   // the project folder opened in it (local, absolute)
    int32_t channel = 0;
    int view = 0;  // 0 diagram, 1 list
    int32_t intervalMinutes = kFirstLookInterval;
    PeriodMemory period;
    QByteArray geometry;  // QWidget::saveGeometry
    bool operator==(const SessionState&) const = default;
};

// The settings keys and values of a session ("Sitzung/..."), and back.
// nullopt when no session (or a damaged one) is stored.
std::vector<std::pair<QString, QVariant>> sessionValues(const SessionState& s);
std::optional<SessionState> sessionFromValues(const std::function<QVariant(const QString& key)>& value);

// Whether a stored session belongs to the database now opened (same file,
// compared as canonical paths).
bool sameDatabase(const QString& a, const QString& b);

}  // namespace lumivex
