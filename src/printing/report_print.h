#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

#include "data/report_data.h"
#include "printing/print_job.h"
#include "util/result.h"

namespace lumivex {

struct ProgramData;

// The report ("Bericht"): a document beside the diagram, list and batch
// prints, for handing on. A4 portrait; every page carries a head block
// (project, site, device number, channel and unit, period, interval,
// "Seite x von y", print date and time, program and version). Per channel:
//   - page 1: the diagram as the diagram print draws it, and under it the
//     figures of the Statistik window, rounded to the display decimals;
//   - for periods of at least one day, one table of calendar days per year
//     (day 1 - 31 by month, monthly means, capture and days over the
//     limits, a line for the period), cells over limit 1 in bold with "▲";
//   - with values, the interval values in time/value column pairs, "–"
//     for none, "*" where the usable minutes are below the capture share.
// A channel without data prints its head and "Keine Daten im Zeitraum".
struct ReportJob {
    std::vector<ReportRequest> channels;
    QString intervalText;  // the interval entry's text, "1 Stunde"
    bool values = true;    // the value table
    QString program;       // "Lumivex 0.9.0"
    QDateTime printed;     // the print date and time shown
    // "Über Jahresgrenzen lesen": a period past its start year reads the
    // following years' files too.
    bool acrossYears = false;
};

// The value table by default: for periods up to 31 days.
bool ReportValuesByDefault(DayNumber start, DayNumber end);

// Above this many pages a report asks (the viewer) or needs --force (the
// command line) before it runs.
constexpr int kMostReportPagesUnasked = 2000;

// The report computed and laid out, ready to print.
class ReportDocument {
public:
    ReportDocument(const ProgramData& pd, const ReportJob& job);
    int pageCount() const { return m_pages; }
    const std::vector<ReportData>& sections() const { return m_sections; }

    // Prints every page into the target. A PDF is written beside its name
    // first and takes the name only when it is complete, so that a failure
    // leaves no partial file (and an older file as it was).
    Status printTo(const PrintTarget& target) const;

private:
    struct Layout {
        int valuePages = 0;
        int dailyPages = 0;
    };
    int valuesPerPage() const;
    const ProgramData& m_pd;
    ReportJob m_job;
    std::vector<ReportData> m_sections;
    std::vector<Layout> m_layout;
    int m_pages = 0;
};

}  // namespace lumivex
