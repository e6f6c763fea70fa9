#pragma once

#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/data_values.h"
#include "util/day_number.h"
#include "util/result.h"

namespace lumivex {

struct ProgramData;

// CorrKind: which derived channel a correction recomputes.
constexpr int32_t kCorrKindWind = 1;  // channel 6 = channel 5 x channel 4 x factor
constexpr int32_t kCorrKindDust = 2;  // channel 15 = channel 7 x factor

// Error codes of a correction run (Error::code).
enum CorrectionErrorCode : int {
    kCorrSourceUnreadable = 1,   // a source year file exists but cannot be read
    kCorrTargetUnreadable = 2,   // the existing target year file cannot be read (its header must be kept)
    kCorrTargetUnwritable = 3,   // the new target year file cannot be written or put in place
    kCorrUnknownKind = 4,        // CorrKind is neither 1 nor 2
    kCorrBadFactor = 5,          // the factor is no number, not finite, 0 or negative (checkCorrFactor)
    kCorrJournalUnwritable = 6,  // the journal line could not be appended (correction_journal.h)
};
constexpr ErrorDomain errorDomainOf(CorrectionErrorCode) {
    return ErrorDomain::Correction;
}

// Channel numbers of a correction. second is 0 when the kind has one source.
struct CorrectionChannels {
    int32_t first = 0;
    int32_t second = 0;
    int32_t target = 0;
};
std::optional<CorrectionChannels> correctionChannels(int32_t corrKind);

// The value written per minute. A stored 0 means "no measurement" and stays
// 0; the product is taken in this order (channel 5, channel 4, factor). Two
// guards keep the meaning of the stored value: an invalid source value (not
// a number, or of magnitude NoValue or more) is written as NoValue instead of
// being scaled into a plausible-looking value, and two measured values whose
// product underflows to 0 (a measured zero, 1e-300, times another) are
// written as the measured zero kMeasuredZero rather than as "no
// measurement". A factor of 0 (also what a factor text without a number
// gives) writes 0 everywhere, invalid source values included.
inline bool invalidStoredValue(double v) {
    return !(std::fabs(v) < NoValue);
}
inline double correctedWind(double chan4, double chan5, double factor) {
    if (chan4 == 0 || chan5 == 0 || factor == 0) return 0.0;
    if (invalidStoredValue(chan4) || invalidStoredValue(chan5)) return NoValue;
    const double v = chan5 * chan4 * factor;
    return v == 0 ? kMeasuredZero : v;
}
inline double correctedDust(double chan7, double factor) {
    if (chan7 == 0 || factor == 0) return 0.0;
    if (invalidStoredValue(chan7)) return NoValue;
    const double v = chan7 * factor;
    return v == 0 ? kMeasuredZero : v;
}

// The factor typed into the dialog: every "," read as "." and blanks removed
// at both ends, then the leading decimal number; text without a number is 0.
// So "1,5" and "1.5" are the same factor whatever the locale.
double parseCorrFactor(const QString& text);

// The places of one year's file that a correction covers before the sources
// lower the end: one-based byte positions (1025 + 8 x minute of the year,
// the unit of the channel files' places). Every place p with
// firstPlace <= p <= lastPlace, p = firstPlace + 8k, is recomputed as far as
// every source file reaches.
struct CorrectionYearSpan {
    int year = 0;
    int64_t firstPlace = 0;
    int64_t lastPlace = 0;
};

// Cap of lastPlace for a year that the period runs through to its end; above
// every real year file (4217344 bytes for a leap year).
constexpr int64_t kCorrEndOfFile = 8000000;

// The spans from the year of timeFrom to the year of timeTo: the first year
// from the place of timeFrom, later years from their first minute (1025);
// the last year up to and including the place of timeTo, earlier years to
// kCorrEndOfFile. No span when timeTo's year lies before timeFrom's.
std::vector<CorrectionYearSpan> correctionSpans(DayNumber timeFrom, DayNumber timeTo);

// What a finished year did, handed to the progress callback after each year.
struct CorrectionYearReport {
    int year = 0;
    QString targetPath;         // local path of the target year file
    int64_t placesWritten = 0;  // 0: nothing written (a source missing or ending before the period)
};
using CorrectionProgress = std::function<void(const CorrectionYearReport&)>;

// One recomputation over plain paths.
struct CorrectionRequest {
    int32_t kind = kCorrKindWind;
    double factor = 0;
    DayNumber timeFrom = 0;
    DayNumber timeTo = 0;
    // Path of the yearly file of a channel for a year, in Windows form as
    // ChannelFilePath gives it or local; it is resolved when opened.
    std::function<QString(int32_t chan, int year)> channelPath;
    // Flush every new year file to the disk before it replaces the old one.
    // Only benchmarks switch this off.
    bool syncToDisk = true;
};

// Recomputes the target channel year by year (correctionSpans). Each year
// reads every source file once (a missing source: nothing is written for that
// year, no file is created), takes the existing target file whole (header and
// places outside the period stay as they are; a target shorter than the last
// written place is extended with zeros, a missing one starts as zeros), puts
// the new values in, and replaces the target file atomically
// (replaceFileAtomically). A year in which no place is written leaves its
// target untouched. The first failure stops the run with an Error whose
// message names the file and the year; the years before it stay rewritten,
// the failing year's and later files stay as they were.
Status runCorrection(const CorrectionRequest& request, const CorrectionProgress& progress = {});

// The correction of the loaded project: refuses a factor that is not finite
// or not greater than 0 (kCorrBadFactor, nothing changed); else stores factor as WindFactor or
// DustFactor (in memory only; the project ini is not rewritten), then
// recomputes over TimeFrom..TimeTo in the project's data folder.
Status RecomputeCorrection(ProgramData& data, int32_t corrKind, double factor,
                           const CorrectionProgress& progress = {}, bool syncToDisk = true);

}  // namespace lumivex
