#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "util/result.h"

namespace lumivex {

// The per-interval inputs of the roses: entry i of each array belongs to
// the same interval of the period. NoValue (99999900) where the channel has
// no value in that interval. `value` is empty for the roses that need no
// third channel.
struct RoseIntervals {
    std::vector<double> direction;  // degrees, as the direction aggregate gives them (0 < d <= 360)
    std::vector<double> speed;      // mean wind speed of the interval, m/s
    std::vector<double> value;      // interval value of the chosen channel, or empty
};

// The numbers of sectors a rose may have.
inline constexpr std::array<int, 4> kRoseSectorChoices{8, 12, 16, 36};
bool IsRoseSectorCount(int sectors);

// The sector of a direction in degrees, 0..sectors-1: sector 0 is centred on
// north, sector k holds the directions from k·w - w/2 (inclusive) up to
// k·w + w/2 (exclusive), w = 360 / sectors. Computed in degrees, so a
// direction exactly on a bound lands in the sector that the bound opens.
int RoseSector(double directionDegrees, int sectors);
// The sector's centre and its lower and upper bound in degrees (the lower
// bound of sector 0 is 360 - w/2, written as such).
double RoseSectorCentre(int k, int sectors);
double RoseSectorFrom(int k, int sectors);
double RoseSectorTo(int k, int sectors);

// Speed classes as a list of increasing bounds b0 < b1 < ... < bn (m/s):
// class i holds the speeds from b(i) up to b(i+1), the last one b(n) and
// above. A speed that is not calm but below b0 counts in the first class.
inline const std::vector<double> kDefaultSpeedBounds{0.5, 2, 4, 6, 8};

enum class SpeedBoundsError { Empty = 1, NotANumber, Negative, NotIncreasing };
constexpr ErrorDomain errorDomainOf(SpeedBoundsError) {
    return ErrorDomain::Rose;
}
// Checks a list of bounds; the message is German, for the window and the
// command line alike.
Status CheckSpeedBounds(const std::vector<double>& bounds);
// Reads bounds from the window's text in the user's notation: numbers
// separated by ";" or blanks ("0,5; 2; 4; 6; 8"), each read in `locale` or
// else with "." as decimal point.
Result<std::vector<double>> ParseSpeedBounds(const QString& text, const QLocale& locale = QLocale());
// Reads bounds from the command line's machine form: numbers with "." as
// decimal point separated by "," ("0.5,2,4,6,8").
Result<std::vector<double>> ParseMachineSpeedBounds(const QString& text);
// The bounds as the window shows them, "0,5; 2; 4; 6; 8".
QString SpeedBoundsText(const std::vector<double>& bounds, const QLocale& locale = QLocale());
// The class names of the legend and the table, "0,5–2", ..., "≥ 8".
QStringList SpeedClassNames(const std::vector<double>& bounds, const QLocale& locale = QLocale());
// The class of a speed that is not calm.
size_t SpeedClassOf(double speed, const std::vector<double>& bounds);

// What every rose counts: the intervals taking part (direction, speed and,
// where the rose needs one, the value are all values) and among them the
// calm ones (speed below kCalmSpeed, which enter no sector). Shares are
// percentages of `total`, calm included.
struct RoseTotals {
    int sectors = 12;
    size_t total = 0;
    size_t calm = 0;
    double percentOf(size_t n) const { return total == 0 ? 0.0 : 100.0 * static_cast<double>(n) / total; }
    double calmPercent() const { return percentOf(calm); }
};

// "Häufigkeit": intervals per sector.
struct FrequencyTable : RoseTotals {
    std::vector<size_t> count;  // per sector
};
FrequencyTable BuildFrequencyTable(const RoseIntervals& in, int sectors);

// "Windgeschwindigkeit": intervals per sector and speed class.
struct SpeedTable : RoseTotals {
    std::vector<double> bounds;
    std::vector<size_t> counts;  // sector-major: counts[k * classCount() + c]
    size_t classCount() const { return bounds.size(); }
    size_t at(int k, size_t c) const { return counts[static_cast<size_t>(k) * classCount() + c]; }
    size_t sectorSum(int k) const;
    size_t classSum(size_t c) const;
};
// `bounds` must pass CheckSpeedBounds.
SpeedTable BuildSpeedTable(const RoseIntervals& in, int sectors, const std::vector<double>& bounds);

// The figures of one sector of the "Konzentration" rose, over the values of
// its intervals. Percentiles interpolate linearly between the two nearest
// ranks of the sorted values (position p·(n - 1), counted from 0); the median
// is the 50th percentile. NaN when the sector has no interval.
enum class RoseStat { Mean, Median, P90, P98, Max };
struct RoseStatEntry {
    RoseStat stat;
    const char* code;  // the command line's name
    const char* text;  // the window's and the table's name
};
// One table of the figures, in the order of the table's columns.
inline constexpr std::array<RoseStatEntry, 5> kRoseStats{{
    {RoseStat::Mean, "mean", "Mittelwert"},
    {RoseStat::Median, "median", "Median"},
    {RoseStat::P90, "p90", "90. Perzentil"},
    {RoseStat::P98, "p98", "98. Perzentil"},
    {RoseStat::Max, "max", "Maximum"},
}};
std::optional<RoseStat> RoseStatFromCode(const QString& code);
const RoseStatEntry& RoseStatInfo(RoseStat stat);

struct ConcentrationSector {
    size_t count = 0;
    std::array<double, kRoseStats.size()> figure{};  // in the order of kRoseStats
    double of(RoseStat stat) const { return figure[static_cast<size_t>(stat)]; }
};
struct ConcentrationTable : RoseTotals {
    std::vector<ConcentrationSector> sector;
    // Largest figure of `stat` over the sectors with at least one interval;
    // 0 when there is none.
    double largest(RoseStat stat) const;
};
// `in.value` must have the length of the other arrays.
ConcentrationTable BuildConcentrationTable(const RoseIntervals& in, int sectors);

// The value of a percentile p (0..1) of sorted values; NaN when empty.
double SortedPercentile(const std::vector<double>& sorted, double p);

}  // namespace lumivex
