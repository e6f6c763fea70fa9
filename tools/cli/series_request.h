#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <set>

#include "cli_config.h"
#include "cli_options.h"
#include "data/series_builders.h"

namespace lumivex::cli {

// The options that `series` and `list` share, besides --config/--project:
// --chan N (item data of the channel list), --from and --to
// ("YYYY-MM-DD hh:mm" or "YYYY-MM-DD"), --interval MIN (1, 5, 10, 15, 60 or
// 1440).
inline const std::set<QString> kSeriesOptions = {QStringLiteral("chan"), QStringLiteral("from"),
                                                 QStringLiteral("to"), QStringLiteral("interval")};

struct SeriesRequest {
    int32_t chan = 0;
    DayNumber start = 0;  // as the pickers give it: whole day + minutes / 1440
    DayNumber end = 0;
    int32_t interval = 1;
    QString intervalText;  // the selInterval entry of the interval, "10 Minuten"
};

// "YYYY-MM-DD hh:mm" (or a date alone, 00:00) as a day number: the whole
// day plus the minute of the day / 1440. nullopt for anything else.
std::optional<DayNumber> parseCliTime(const QString& text);

// A day number as ISO 8601 local time, "2024-03-15T10:30" (":ss" added when
// the time has seconds), rounded to the nearest second.
QString isoTime(DayNumber t);

// The text of the selInterval entry of an interval; empty for other values.
QString intervalEntryText(int32_t minutes);

// Reads the shared options into out; sets the options' error (usage) when one
// is missing or malformed.
void readSeriesRequest(Options& opts, SeriesRequest& out);

// The channel must be an entry of the loaded channel list; false after one
// line on stderr otherwise.
bool checkListedChannel(const LoadedConfig& loaded, int32_t chan);

// The main window's display settings as a command-line run has them: the
// interval's entry text, automatic scale, no mean line.
class CliDiagramSettings : public DiagramSettingsSource {
public:
    explicit CliDiagramSettings(QString intervalText) : m_intervalText(std::move(intervalText)) {}
    QString selectedIntervalText() const override { return m_intervalText; }
    bool autoScaleSelected() const override { return true; }
    bool meanLineChecked() const override { return false; }
    void setLimitTexts(double, double) override {}

private:
    QString m_intervalText;
};

}  // namespace lumivex::cli
