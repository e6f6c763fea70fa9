/*
 * Turns command-line text into a channel, period and interval, and hands them to the series
 * builders. openChannelPeriod is meant to run first: it checks the options before it loads the
 * configuration, so a usage error costs no file reading. The loaded configuration and the filled
 * SeriesRequest then go to buildDiagramSeries or loadValueList, which join them into one
 * ChannelRequest. The time helpers convert both ways between day numbers and ISO text.
 */
#include "series_request.h"

#include <QRegularExpression>
#include <charconv>

#include "cli_registry.h"
#include "data/channel_file.h"
#include "data/channel_source.h"
#include "data/data_file_check.h"
#include "data/intervals.h"
#include "data/period_limit.h"
#include "util/day_number.h"
#include "util/windows_path.h"

namespace lumivex::cli {

std::optional<DayNumber> parseCliTime(const QString& text) {
    // Static, so that the pattern is built once. Seconds do not match, and neither does an hour
    // without minutes.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T](\\d{2}):(\\d{2}))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const int year = m.captured(1).toInt();
    const int month = m.captured(2).toInt();
    const int day = m.captured(3).toInt();
    const int hour = m.capturedLength(4) ? m.captured(4).toInt() : 0;
    const int minute = m.capturedLength(5) ? m.captured(5).toInt() : 0;
    // The pattern checks digits only, so the ranges are tested here: 2023-02-29 and 24:00 both
    // fail.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 ||
        minute > 59)
        return std::nullopt;
    // 10:30 is minute 630 of the day and adds 630 / 1440 = 0.4375.
    return static_cast<double>(dayNumberOf(year, month, day)) + (hour * 60 + minute) / 1440.0;
}

namespace {

// v with at least width characters, zeros after a minus sign: printf's %0*d.
void appendPadded(std::string& out, int v, int width) {
    // Shortcut for two-digit fields: 7 becomes "07" without a conversion call.
    if (v >= 0 && v < 100 && width == 2) {
        const char digits[2] = {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
        out.append(digits, 2);
        return;
    }
    char buf[16];
    // Widened before the sign change, because the smallest int has no positive counterpart in int.
    // Its ten digits fit the buffer.
    const auto res = std::to_chars(buf, buf + sizeof buf, v < 0 ? -static_cast<long long>(v) : v);
    const int len = static_cast<int>(res.ptr - buf);
    if (v < 0) {
        out += '-';
        // The minus sign uses up one place: -5 at width 4 gives "-005".
        --width;
    }
    if (len < width) out.append(static_cast<size_t>(width - len), '0');
    out.append(buf, res.ptr);
}

}  // namespace

void appendIsoTime(std::string& out, DayNumber t) {
    const CivilDateTime dt = civilDateTimeOf(t);
    appendPadded(out, dt.date.year, 4);
    out += '-';
    appendPadded(out, dt.date.month, 2);
    out += '-';
    appendPadded(out, dt.date.day, 2);
    out += 'T';
    appendPadded(out, dt.hour, 2);
    out += ':';
    appendPadded(out, dt.minute, 2);
    if (dt.second != 0) {
        out += ':';
        appendPadded(out, dt.second, 2);
    }
}

QString isoTime(DayNumber t) {
    std::string s;
    appendIsoTime(s, t);
    return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

QString intervalEntryText(int32_t minutes) {
    return IntervalText(minutes);
}

std::set<QString> seriesCommandOptions(const std::set<QString>& own) {
    std::set<QString> valued(kConfigOptions.begin(), kConfigOptions.end());
    valued.insert(kSeriesOptions.begin(), kSeriesOptions.end());
    valued.insert(own.begin(), own.end());
    return valued;
}

std::optional<DayNumber> readTimeOption(Options& opts, const QString& name) {
    if (!opts.has(name)) return std::nullopt;
    const auto t = parseCliTime(opts.value(name));
    if (!t)
        opts.fail(
            QStringLiteral("option --%1: '%2' is no time YYYY-MM-DD hh:mm").arg(name, opts.value(name)));
    return t;
}

void readSeriesRequest(Options& opts, SeriesRequest& out) {
    // The required names are looked up before a value is parsed, so a missing option is reported
    // ahead of a malformed one.
    for (const char* name : {"chan", "from", "to"}) {
        if (!opts.has(QLatin1String(name)))
            opts.fail(QStringLiteral("option --%1 is required").arg(QLatin1String(name)));
    }
    // An option that yields no value leaves the field's default in out.
    if (const auto chan = opts.integer(QStringLiteral("chan"))) out.chan = *chan;
    if (const auto t = readTimeOption(opts, QStringLiteral("from"))) out.start = *t;
    if (const auto t = readTimeOption(opts, QStringLiteral("to"))) out.end = *t;
    // The viewer's pickers never hold an end before the start; read as given,
    // such a period would run to the end of the file.
    if (opts.ok() && out.end < out.start)
        opts.fail(QStringLiteral("--to %1 lies before --from %2")
                      .arg(opts.value(QStringLiteral("to")), opts.value(QStringLiteral("from"))));
    // Both period checks wait for opts.ok(), since only then do start and end hold the values
    // given. An end equal to the start passes.
    if (opts.ok() && exceedsMaxPeriod(out.start, out.end))
        opts.fail(QStringLiteral("--from %1 --to %2: a period longer than %3 years")
                      .arg(opts.value(QStringLiteral("from")), opts.value(QStringLiteral("to")))
                      .arg(kMaxPeriodYears));
    // The interval is 1 minute when the option yields no number. The text lookup doubles as the
    // check: an interval without an entry, such as 7, gives an empty text.
    out.interval = opts.integer(QStringLiteral("interval")).value_or(1);
    out.intervalText = intervalEntryText(out.interval);
    if (out.intervalText.isEmpty())
        opts.fail(QStringLiteral("option --interval: %1 is none of %2")
                      .arg(out.interval)
                      .arg(IntervalCliValueList()));
}

bool checkListedChannel(const LoadedConfig& loaded, int32_t chan) {
    // chan is matched against an entry's item data, not against its position in the list.
    for (const auto& e : loaded.selChan.entries)
        if (e.itemData == chan) return true;
    printError(QStringLiteral("--chan %1 is not in the channel list of the configuration").arg(chan));
    return false;
}

int openChannelPeriod(Options& opts, SeriesRequest& req, LoadedConfig& loaded,
                      const std::function<void(Options&)>& checks) {
    if (opts.ok()) readSeriesRequest(opts, req);
    // Runs even after an earlier error, so the checks must not rely on req being filled.
    if (checks) checks(opts);
    if (!opts.ok()) {
        printError(opts.error());
        return kExitUsage;
    }
    // Has to come before the channel test, which reads the list that is loaded here.
    if (const int rc = loadConfig(opts, loaded); rc != kExitOk) return rc;
    if (!checkListedChannel(loaded, req.chan)) return kExitUsage;
    return kExitOk;
}

bool checkChannelFile(const ProgramData& pd, int32_t chan, DayNumber start) {
    // Only the year of start selects the file: a period from 2023-12-30 to 2024-01-02 is checked
    // against the 2023 file alone.
    const ChannelFileRef file = ResolveChannelFile(pd, chan, civilDateOf(start).year);
    const Status sound = CheckDataFile(file.localPath, file.path, kChannelHeaderSize, 8);
    if (!sound) printError(sound.error().message);
    return sound.ok();
}

bool notesReadProblems(const ProgramData& pd) {
    return ConventionsOf(pd).notesReadProblems;
}

DisplaySettings cliDisplaySettings(const SeriesRequest& req, std::optional<ValueRange> manualRange,
                                   bool showMean) {
    DisplaySettings s;
    s.intervalText = req.intervalText;
    // The presence of a range is what switches automatic scaling off; without one, s.manualRange
    // keeps its default.
    s.autoScale = !manualRange;
    if (manualRange) s.manualRange = *manualRange;
    s.showMean = showMean;
    s.narrowWhenSparse = true;
    return s;
}

// The load of a request, across years as the command line set it.
static ChannelRequest channelRequest(const LoadedConfig& loaded, const SeriesRequest& req) {
    // Built in one place, so that the diagram and the value list read the same period in the same
    // way.
    return ChannelRequest{req.chan, Period{req.start, req.end}, req.interval, loaded.ReadAcrossYears};
}

int buildDiagramSeries(const LoadedConfig& loaded, const SeriesRequest& req, const DisplaySettings& settings,
                       DiagData& table, DiagramSeries& out) {
    // out is assigned before its status is looked at, so a failed read replaces the caller's
    // earlier series too.
    out = BuildDiagram(*OpenChannelSource(loaded.pd), channelRequest(loaded, req), settings, table);
    if (!out.read) {
        printError(out.read.error().message);
        return kExitFailure;
    }
    return kExitOk;
}

int loadValueList(const LoadedConfig& loaded, ValueListSink& sink, const SeriesRequest& req) {
    if (const Status s = BuildList(*OpenChannelSource(loaded.pd), channelRequest(loaded, req), sink); !s) {
        printError(s.error().message);
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace lumivex::cli
