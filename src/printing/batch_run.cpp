/*
 * Works out which channel each batch row shows, converts rows between field texts, stored records
 * and print requests, and runs the print loop. The presets filtered by the project are the base;
 * stored records then replace or hide single rows. RunBatch finds the last row to print first,
 * because the progress maximum and the end of the job both depend on it. It then turns each
 * checked row into a request and passes it to the host, which loads and prints. The first row that
 * cannot be read, loaded or printed ends the run.
 */
#include "printing/batch_run.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "config/program_data.h"
#include "util/interval_grid.h"
#include "util/locale_number.h"

namespace lumivex {

// Channel numbers index IniChan directly. Entry 0 is excluded because 0 stands for "no row" in the
// channel arrays.
bool BatchChannelAvailable(const ProgramData& pd, int n) {
    return pd.ConfType == 1 && n > 0 && n < int(pd.IniChan.size()) && !pd.IniChan[size_t(n)].Name.isEmpty();
}

PrintChannelArray BatchChannelsFor(const ProgramData& pd) {
    PrintChannelArray out = kPresetPrintChannels;
    for (int& n : out)
        if (!BatchChannelAvailable(pd, n)) n = 0;
    return out;
}

std::vector<int> BatchChannelChoices(const ProgramData& pd) {
    std::vector<int> out;
    for (int n = 1; n < int(pd.IniChan.size()); ++n)
        if (BatchChannelAvailable(pd, n)) out.push_back(n);
    return out;
}

// Row 1 has preset 6: showing channel 6 stores 0, showing channel 2 stores 2. The row is
// range-checked before it indexes the presets; outside the range chan is stored as it is.
int32_t StoredBatchChannel(int row, int chan) {
    return row >= 0 && row < kBatchRows && kPresetPrintChannels[size_t(row)] == chan ? 0 : chan;
}

BatchRowPlan PlanBatchRows(const ProgramData& pd, const BatchSettings* stored) {
    BatchRowPlan plan;
    plan.channels = BatchChannelsFor(pd);
    if (!stored) return plan;
    for (int i = 0; i < kBatchRows; ++i) {
        const int n = (*stored)[size_t(i)].chan;
        // Not the same as hidden: if the project lacks the preset, the row has channel 0 already,
        // but hidden stays false and nothing is added to missingChannels.
        if (n == 0) continue;  // the preset channel of the row, if any
        if (BatchChannelAvailable(pd, n)) {
            plan.channels[size_t(i)] = n;
            continue;
        }
        plan.channels[size_t(i)] = 0;
        plan.hidden[size_t(i)] = true;
        // Two rows naming the same missing channel are both hidden, but the number is listed once,
        // so its message appears once.
        if (std::find(plan.missingChannels.begin(), plan.missingChannels.end(), n) ==
            plan.missingChannels.end())
            plan.missingChannels.push_back(n);
    }
    return plan;
}

BatchRecordInUse BatchRecordsInUse(const ProgramData& pd) {
    const PrintChannelArray presets = BatchChannelsFor(pd);
    // The lambda captures its own copy of the presets. It can therefore outlive pd, and it does
    // not notice a project read later.
    return [presets](int i, int32_t chan) {
        return chan != 0 || (i >= 0 && i < kBatchRows && presets[size_t(i)] != 0);
    };
}

QString MissingBatchChannelText(int chan) {
    return QStringLiteral("Kanal %1 ist in diesem Projekt nicht vorhanden; die Zeile wird nicht angezeigt.")
        .arg(chan);
}

std::vector<BatchRowState> PresetBatchRows(const ProgramData& pd, const PrintChannelArray& channels,
                                           const QLocale& locale) {
    std::vector<BatchRowState> rows(kBatchRows);
    for (int i = 0; i < kBatchRows; ++i) {
        const int n = channels[size_t(i)];
        BatchRowState& r = rows[size_t(i)];
        if (n <= 0 || n >= int(pd.IniChan.size())) {
            r.chKanal = false;
            continue;
        }
        r.aMin = localeNumberText(pd.IniChan[size_t(n)].Limit1, locale);
        r.aMax = localeNumberText(pd.IniChan[size_t(n)].Limit2, locale);
    }
    return rows;
}

// Searches from the end, so the first hit is the highest row. The size test comes before the
// access because rows may be shorter than channels.
int BatchLastRow(const PrintChannelArray& channels, const std::vector<BatchRowState>& rows) {
    for (int i = kBatchRows - 1; i >= 0; --i)
        if (channels[size_t(i)] != 0 && i < int(rows.size()) && rows[size_t(i)].chKanal) return i;
    return -1;
}

std::optional<BatchDiagramRequest> BatchRequestFor(int chan, const BatchRowState& row, double start,
                                                   double end, const QLocale& locale) {
    const auto yLow = localeNumber(row.tMin, locale);
    const auto yHigh = localeNumber(row.tMax, locale);
    const auto l1 = localeNumber(row.aMin, locale);
    const auto l2 = localeNumber(row.aMax, locale);
    // All four numbers must be readable, even if automatic scale or hidden limit lines leave some
    // of them without effect.
    if (!yLow || !yHigh || !l1 || !l2) return std::nullopt;
    const IntervalEntry* interval = IntervalByStoredCode(row.selInterval);
    if (!interval) return std::nullopt;
    BatchDiagramRequest r;
    r.chan = chan;
    r.intervalMinutes = interval->minutes;
    // Needs intervalMinutes from the line above, since each row snaps the same window period to
    // its own grid.
    const GridPeriod onGrid = snapPeriodToGrid({start, end}, r.intervalMinutes);
    r.start = onGrid.start;
    r.end = onGrid.end;
    r.intervalText = QString::fromUtf8(interval->text);
    r.autoScale = row.chAuto;
    r.yLow = *yLow;
    r.yHigh = *yHigh;
    r.showLimits = row.chShowLines;
    r.limit1 = *l1;
    r.limit2 = *l2;
    r.showMean = row.chShowMittel;
    return r;
}

// With only rows 0 and 2 checked, last is 2 and the maximum 9. The progress values are 1, 2, 3 for
// row 0, 6 for the skipped row 1, and 7, 8, 9 for row 2. printDiag gets false for row 0 and true
// for row 2.
BatchRunReport RunBatch(const PrintChannelArray& channels, const std::vector<BatchRowState>& rows,
                        double start, double end, const QLocale& locale, BatchRunHost& host) {
    BatchRunReport rep;
    const int last = BatchLastRow(channels, rows);
    host.setProgressMaximum(3 * (last + 1));
    if (last < 0) {
        rep.outcome = BatchRunOutcome::NothingToDo;
        return rep;
    }
    for (int i = 0; i <= last; ++i) {
        const int chan = channels[size_t(i)];
        // The index into rows is in range because BatchLastRow returns only indices below
        // rows.size().
        if (chan != 0 && rows[size_t(i)].chKanal) {
            host.setProgressValue(3 * i + 1);
            const auto req = BatchRequestFor(chan, rows[size_t(i)], start, end, locale);
            if (!req) {
                rep.outcome = BatchRunOutcome::BadField;
                rep.stopRow = i;
                return rep;
            }
            if (Status s = host.loadChanDiagram(*req); !s) {
                rep.outcome = BatchRunOutcome::Failed;
                rep.stopRow = i;
                rep.failure = std::move(s);
                return rep;
            }
            host.setProgressValue(3 * i + 2);
            // Counted before the call, so a page whose printing fails is included in pages.
            ++rep.pages;
            // Row last is itself a checked row with a channel, so a run that gets that far passes
            // true exactly once, however many rows were skipped.
            if (Status s = host.printDiag(i == last); !s) {
                rep.outcome = BatchRunOutcome::Failed;
                rep.stopRow = i;
                rep.failure = std::move(s);
                return rep;
            }
        }
        host.setProgressValue(3 * (i + 1));
    }
    return rep;
}

BatchRowState RowFromSetting(const PrintSetting& s, const QLocale& locale) {
    BatchRowState r;
    r.chKanal = s.chKanal != 0;
    r.chAuto = s.chAuto != 0;
    r.tMin = localeNumberText(s.tMin, locale);
    r.tMax = localeNumberText(s.tMax, locale);
    r.selInterval = s.selInterval;
    r.chShowLines = s.chShowLines != 0;
    r.aMin = localeNumberText(s.aMin, locale);
    r.aMax = localeNumberText(s.aMax, locale);
    r.chShowMittel = s.chShowMittel != 0;
    return r;
}

// The counterpart of RowFromSetting. An unchecked row needs four readable numbers too, because the
// record stores values and not the texts. The row does not know its channel field, so the caller
// passes it as storedChan.
std::optional<PrintSetting> SettingFromRow(int index, const BatchRowState& row, const QLocale& locale,
                                           int32_t storedChan) {
    const auto tMin = localeNumber(row.tMin, locale);
    const auto tMax = localeNumber(row.tMax, locale);
    const auto aMin = localeNumber(row.aMin, locale);
    const auto aMax = localeNumber(row.aMax, locale);
    if (!tMin || !tMax || !aMin || !aMax) return std::nullopt;
    PrintSetting s;
    s.index = index;
    s.chKanal = row.chKanal ? 1 : 0;
    s.chAuto = row.chAuto ? 1 : 0;
    s.tMin = *tMin;
    s.tMax = *tMax;
    s.selInterval = int16_t(row.selInterval);
    s.chShowLines = row.chShowLines ? 1 : 0;
    s.aMin = *aMin;
    s.aMax = *aMax;
    s.chShowMittel = row.chShowMittel ? 1 : 0;
    s.chan = storedChan;
    return s;
}

}  // namespace lumivex
