/*
 * Sorts intervals into direction sectors and counts them for the frequency, speed and
 * concentration roses. All three builders run through forEachTakingPart, which alone decides which
 * intervals take part and keeps total and calm in the table passed to it, so a table's sectors
 * must be set before the call. Speed bounds typed by a user or given on the command line pass
 * CheckSpeedBounds before they are returned, while the builders take bounds and sector counts as
 * they come.
 */
#include "data/rose_tables.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include <QRegularExpression>

#include "data/data_values.h"
#include "util/calm_speed.h"
#include "util/locale_number.h"
#include "util/machine_number.h"

namespace lumivex {

namespace {

// Marks a figure that does not exist; the text side tests for it with isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Rejects NaN and infinity as well as NoValue and anything of greater magnitude.
bool isValue(double x) {
    return std::isfinite(x) && std::fabs(x) < NoValue;
}

// Calls take(i) for each interval taking part: direction and speed (and the
// value, when the rose has one) are all values.
template <typename Take>
void forEachTakingPart(const RoseIntervals& in, bool needValue, RoseTotals& totals, Take take) {
    // Only indices present in both arrays are looked at.
    const size_t n = std::min(in.direction.size(), in.speed.size());
    for (size_t i = 0; i < n; ++i) {
        if (!isValue(in.direction[i]) || !isValue(in.speed[i])) continue;
        // An interval without a value drops out entirely, from total and calm as well.
        if (needValue && (i >= in.value.size() || !isValue(in.value[i]))) continue;
        // Counted before the calm test, so total includes the calm intervals. Of 10 intervals
        // taking part with 2 calm, total is 10, calm is 2 and take runs 8 times.
        ++totals.total;
        if (in.speed[i] < kCalmSpeed) {
            ++totals.calm;
            continue;
        }
        // The sector number comes from the table's own sectors, which also sizes its arrays.
        take(i, RoseSector(in.direction[i], totals.sectors));
    }
}

}  // namespace

bool IsRoseSectorCount(int sectors) {
    return std::find(kRoseSectorChoices.begin(), kRoseSectorChoices.end(), sectors) !=
           kRoseSectorChoices.end();
}

int RoseSector(double directionDegrees, int sectors) {
    const double width = 360.0 / sectors;
    // Each choice of sectors gives a width and half width that are exact in
    // binary (45, 30, 22.5, 10), so the shifted direction divides exactly
    // on the bounds.
    double shifted = std::fmod(directionDegrees + width / 2, 360.0);
    // fmod keeps the sign of its first operand. With 12 sectors a direction of -20 shifts to -5,
    // then 355, and lands in sector 11, while 350 shifts to 365, then 5, and lands in sector 0. A
    // direction of exactly 15 belongs to sector 1, so the lower bound is included.
    if (shifted < 0) shifted += 360.0;
    const int k = static_cast<int>(std::floor(shifted / width));
    // A tiny negative remainder plus 360 can round to exactly 360, which would give k equal to
    // sectors; the clamp keeps the index in range.
    return std::clamp(k, 0, sectors - 1);
}

double RoseSectorCentre(int k, int sectors) {
    return k * 360.0 / sectors;
}

double RoseSectorFrom(int k, int sectors) {
    const double from = RoseSectorCentre(k, sectors) - 180.0 / sectors;
    // Only sector 0 goes below zero: with 12 sectors -15 becomes 345, so that sector runs from 345
    // to 15 and its start is larger than its end.
    return from < 0 ? from + 360.0 : from;
}

double RoseSectorTo(int k, int sectors) {
    // No wrap is needed, since the last sector ends half a width before 360.
    return RoseSectorCentre(k, sectors) + 180.0 / sectors;
}

Status CheckSpeedBounds(const std::vector<double>& bounds) {
    if (bounds.empty())
        return Error(SpeedBoundsError::Empty, QStringLiteral("Bitte mindestens eine Klassengrenze angeben."));
    for (size_t i = 0; i < bounds.size(); ++i) {
        // Tested first because NaN would pass both comparisons below.
        if (!std::isfinite(bounds[i]))
            return Error(SpeedBoundsError::NotANumber,
                         QStringLiteral("Die Klassengrenzen müssen Zahlen sein."));
        if (bounds[i] < 0)
            return Error(SpeedBoundsError::Negative,
                         QStringLiteral("Die Klassengrenzen dürfen nicht negativ sein."));
        // Equal neighbours are refused too, since the class between them could never hold a speed.
        if (i > 0 && bounds[i] <= bounds[i - 1])
            return Error(SpeedBoundsError::NotIncreasing,
                         QStringLiteral("Die Klassengrenzen müssen aufsteigen."));
    }
    return {};
}

namespace {

Result<std::vector<double>> checked(std::vector<double> bounds) {
    if (const Status st = CheckSpeedBounds(bounds); !st.ok()) return st.error();
    return bounds;
}

Error notANumber(const QString& field) {
    return Error(SpeedBoundsError::NotANumber,
                 QStringLiteral("Die Klassengrenzen müssen Zahlen sein: „%1“ ist keine.").arg(field));
}

}  // namespace

Result<std::vector<double>> ParseSpeedBounds(const QString& text, const QLocale& locale) {
    static const QRegularExpression separators(QStringLiteral("[;\\s]+"));
    std::vector<double> bounds;
    // Splitting at semicolons and white space leaves the comma free as a decimal sign: under a
    // German locale "0; 1,5; 3" gives 0, 1.5 and 3. Empty parts are skipped, so blank text reaches
    // the check as an empty list and is reported as such.
    for (const QString& field : text.split(separators, Qt::SkipEmptyParts)) {
        // The user's notation is tried first and decides where both notations could read the text;
        // the machine notation is the fallback.
        std::optional<double> v = localeNumber(field, locale);
        if (!v) v = machineNumber(field);
        if (!v) return notANumber(field);
        bounds.push_back(*v);
    }
    return checked(std::move(bounds));
}

Result<std::vector<double>> ParseMachineSpeedBounds(const QString& text) {
    std::vector<double> bounds;
    // Here the comma separates, and empty parts are not skipped but handed to machineNumber like
    // any other field.
    for (const QString& field : text.split(QLatin1Char(','))) {
        const std::optional<double> v = machineNumber(field.trimmed());
        if (!v) return notANumber(field);
        bounds.push_back(*v);
    }
    return checked(std::move(bounds));
}

QString SpeedBoundsText(const std::vector<double>& bounds, const QLocale& locale) {
    QStringList parts;
    for (double b : bounds) parts << localeNumberText(b, locale, QLocale::FloatingPointShortest);
    // The separator is one that ParseSpeedBounds splits at, so the text can be read back under the
    // same locale.
    return parts.join(QStringLiteral("; "));
}

QStringList SpeedClassNames(const std::vector<double>& bounds, const QLocale& locale) {
    QStringList names;
    // Bounds 0, 2 and 5 give the names 0–2, 2–5 and ≥ 5, so there are as many classes as bounds.
    for (size_t i = 0; i < bounds.size(); ++i) {
        const QString from = localeNumberText(bounds[i], locale, QLocale::FloatingPointShortest);
        if (i + 1 < bounds.size())
            names << from + QStringLiteral("–") +
                         localeNumberText(bounds[i + 1], locale, QLocale::FloatingPointShortest);
        else
            names << QStringLiteral("≥ ") + from;
    }
    return names;
}

size_t SpeedClassOf(double speed, const std::vector<double>& bounds) {
    // The last bound not above the speed; below the first bound: class 0.
    const auto above = std::upper_bound(bounds.begin(), bounds.end(), speed);
    // With bounds 1, 3 and 6 a speed of 3 finds 6 as the first bound above it, at index 2, and
    // gets class 1. A speed of 0.5 joins class 0 although that class is named from 1.
    return above == bounds.begin() ? 0 : static_cast<size_t>(above - bounds.begin()) - 1;
}

FrequencyTable BuildFrequencyTable(const RoseIntervals& in, int sectors) {
    FrequencyTable t;
    t.sectors = sectors;
    t.count.assign(static_cast<size_t>(sectors), 0);
    forEachTakingPart(in, false, t, [&](size_t, int k) { ++t.count[static_cast<size_t>(k)]; });
    return t;
}

size_t SpeedTable::sectorSum(int k) const {
    // The counts lie sector after sector, one cell per class: with 4 classes the row of sector 2
    // starts at index 8.
    const auto row = counts.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(k) * classCount());
    return std::accumulate(row, row + static_cast<std::ptrdiff_t>(classCount()), size_t{0});
}

size_t SpeedTable::classSum(size_t c) const {
    size_t sum = 0;
    for (int k = 0; k < sectors; ++k) sum += at(k, c);
    return sum;
}

SpeedTable BuildSpeedTable(const RoseIntervals& in, int sectors, const std::vector<double>& bounds) {
    SpeedTable t;
    t.sectors = sectors;
    t.bounds = bounds;
    t.counts.assign(static_cast<size_t>(sectors) * bounds.size(), 0);
    // Without bounds there are no cells to index, so nothing is counted and total and calm keep
    // their initial values.
    if (bounds.empty()) return t;
    forEachTakingPart(in, false, t, [&](size_t i, int k) {
        ++t.counts[static_cast<size_t>(k) * bounds.size() + SpeedClassOf(in.speed[i], bounds)];
    });
    return t;
}

std::optional<RoseStat> RoseStatFromCode(const QString& code) {
    for (const RoseStatEntry& e : kRoseStats)
        if (code == QLatin1String(e.code)) return e.stat;
    return std::nullopt;
}

const RoseStatEntry& RoseStatInfo(RoseStat stat) {
    // Relies on kRoseStats listing its entries in the order of the enum.
    return kRoseStats[static_cast<size_t>(stat)];
}

double SortedPercentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return kNaN;
    // Expects ascending values and p from 0 to 1, and interpolates between the two nearest ranks.
    // For 10, 20, 30, 40, 50 and p 0.9 the position is 3.6, which gives 40 plus 0.6 of 10, or 46.
    const double pos = p * static_cast<double>(sorted.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(pos));
    // The cap matters at p 1 and for a single value, where lo is already the last index.
    const size_t hi = std::min(lo + 1, sorted.size() - 1);
    const double frac = pos - static_cast<double>(lo);
    return sorted[lo] + (sorted[hi] - sorted[lo]) * frac;
}

double ConcentrationTable::largest(RoseStat stat) const {
    double m = 0;
    bool any = false;
    for (const ConcentrationSector& s : sector) {
        if (s.count == 0) continue;
        // The first sector with values sets the start, so figures that are all negative give a
        // negative result instead of 0. Sectors without values are passed over because their
        // figures are NaN; if none has values the result is 0.
        m = any ? std::max(m, s.of(stat)) : s.of(stat);
        any = true;
    }
    return m;
}

ConcentrationTable BuildConcentrationTable(const RoseIntervals& in, int sectors) {
    ConcentrationTable t;
    t.sectors = sectors;
    // The values are collected per sector first, because median and percentiles need all of them
    // in order.
    std::vector<std::vector<double>> values(static_cast<size_t>(sectors));
    forEachTakingPart(in, true, t,
                      [&](size_t i, int k) { values[static_cast<size_t>(k)].push_back(in.value[i]); });
    t.sector.resize(static_cast<size_t>(sectors));
    for (size_t k = 0; k < values.size(); ++k) {
        std::vector<double>& v = values[k];
        ConcentrationSector& s = t.sector[k];
        s.count = v.size();
        if (v.empty()) {
            s.figure.fill(kNaN);
            continue;
        }
        // SortedPercentile and the maximum taken from the last element both depend on this sort.
        std::sort(v.begin(), v.end());
        const double sum = std::accumulate(v.begin(), v.end(), 0.0);
        s.figure[static_cast<size_t>(RoseStat::Mean)] = sum / static_cast<double>(v.size());
        s.figure[static_cast<size_t>(RoseStat::Median)] = SortedPercentile(v, 0.5);
        s.figure[static_cast<size_t>(RoseStat::P90)] = SortedPercentile(v, 0.9);
        s.figure[static_cast<size_t>(RoseStat::P98)] = SortedPercentile(v, 0.98);
        s.figure[static_cast<size_t>(RoseStat::Max)] = v.back();
    }
    return t;
}

}  // namespace lumivex
