#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/channel_statistics.h"
#include "data/statistics_table.h"
#include "util/day_number.h"
#include "util/result.h"

class QLabel;
class QTableWidget;

namespace lumivex {

struct ProgramData;
struct PrintTarget;
class MainWindow;

// Prints the statistics lines on one portrait A4 page of the target: the
// title "Statistik" and the lines in two columns. Errors as the other
// printouts have them: the printer is not installed, the document could not
// be started, the PDF did not come out.
Status PrintStatistics(const std::vector<StatisticsLine>& lines, const PrintTarget& target);

// The "Statistik" window: the statistics of the channel, period and interval
// of the main window's last load, as a table of captions and values. It
// copies them for a spreadsheet, exports them as CSV, prints them on a
// printer or into a PDF file. A tool window of the main window; it closes
// with it.
class StatisticsWindow : public QWidget {
    Q_OBJECT
public:
    explicit StatisticsWindow(QWidget* parent = nullptr);

    // Computes the statistics of `chan` (item data of the channel list;
    // nullopt: none selected) for start..end at `interval` minutes with the
    // channel's limits and a 75 % day capture, across years as acrossYears
    // ("Über Jahresgrenzen lesen") says; intervalText names the interval in
    // the heading.
    // The "Nachkommastellen" choice the figures follow (kAutomaticDecimals:
    // the automatic rule over the period's lowest and highest value); the
    // next load applies it.
    void setDecimalsChoice(int choice) { m_decimalsChoice = choice; }
    void load(const ProgramData& pd, std::optional<int32_t> chan, DayNumber start, DayNumber end,
              int32_t interval, bool acrossYears, const QString& intervalText);

    // Heading and figure lines as shown (heading first).
    const std::vector<StatisticsLine>& lines() const { return m_lines; }
    const ChannelStatistics& statistics() const { return m_stats; }
    QTableWidget* table() { return m_table; }
    // The note under the table ("" when all went well).
    QString noteText() const;
    int loadCount() const { return m_loads; }

    // The buttons' actions (also for tests). The file and print actions show
    // a message box on failure and return the outcome.
    void copyToClipboard();
    Status exportCsv(const QString& file);
    Status printToPrinter();
    Status printToPdf(const QString& file);

private:
    void askAndExport();
    void askAndSavePdf();
    void showFailure(const QString& what, const Status& st);

    ChannelStatistics m_stats;
    std::vector<StatisticsLine> m_lines;
    QTableWidget* m_table = nullptr;
    QLabel* m_note = nullptr;
    int m_loads = 0;
    int m_decimalsChoice = -1;
};

// "Statistik ..." in the menu "Ansicht": opens the window (one for the main
// window) with the statistics of the main window's channel, period and
// interval.
void menStatistik_Click(MainWindow& w);
// After each load of the main window: an open statistics window follows it.
void followLoadInStatisticsWindow(MainWindow& w);

}  // namespace lumivex
