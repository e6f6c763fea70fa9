#pragma once

#include <QLocale>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/capture_overview.h"
#include "data/view_reading.h"
#include "data/view_table.h"
#include "drawing/capture_chart.h"

namespace lumivex {

class ChannelSource;
struct ProgramData;

// The "Datenerfassung" overview: every channel of the configuration over
// the days the period touches, each channel's files read once.
struct CaptureRequest {
    DayNumber start = 0;
    DayNumber end = 0;
    // Cells of months; unset: months when the period has more than
    // kCaptureDaysAtMost days, else days.
    std::optional<bool> byMonth;
};

struct CaptureView {
    CaptureRequest request;
    bool byMonth = false;
    std::vector<int32_t> chans;  // item data, in list order
    std::vector<ViewChannel> channels;
    std::vector<CaptureCell> cells;
    std::vector<CaptureRow> rows;  // one per channel

    bool hasValues() const;
};

// Every channel of the source; a project reads every year's file the days
// touch.
CaptureView BuildCaptureView(const ChannelSource& source, const CaptureRequest& request);
CaptureView BuildCaptureView(const ProgramData& pd, const CaptureRequest& request);

CaptureChart CaptureChartOf(const CaptureView& view, const QLocale& locale = QLocale());

// One row per channel: Kanal, one column per cell, Gesamt; percentages with
// one decimal.
ViewTable CaptureTableOf(const CaptureView& view, const QLocale& locale = QLocale());

// A cell as its column title writes it: the date, or "03/2024" for a month
// (locale's short forms).
QString CaptureCellText(const CaptureView& view, size_t cell, const QLocale& locale = QLocale());

}  // namespace lumivex
