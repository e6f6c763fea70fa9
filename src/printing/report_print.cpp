/*
 * Lays out a report channel by channel and prints it to a printer or a PDF file. The constructor
 * builds each channel's data and counts its pages, so the total is known before anything is drawn;
 * printTo then walks the same sections and layouts and has to arrive at the same count. A page
 * begins with drawHead, which puts the surface's units, line style and colour into a known state,
 * and then drawFirstPage, drawDailyPage or drawValuePage fills the space below. They share one
 * surface through Page, whose helpers measure text in the font set last.
 */
#include "printing/report_print.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "config/program_data.h"
#include "data/display_precision.h"
#include "data/statistics_table.h"
#include "data/value_list.h"
#include "diagram/polar_sys.h"
#include "drawing/page_area_surface.h"
#include "series/series_appliers.h"
#include "util/diag_data.h"

namespace lumivex {

namespace {

// The page in millimetres of the printable area: a content box that fits
// the printable area of any A4 printer, so that the page count is known
// before the printer is.
constexpr double kWidth = 180;
constexpr double kHeight = 270;
constexpr double kHeadHeight = 27;  // head block and its rule
constexpr double kDiagramHeight = 118;
constexpr double kRow = 4.0;        // a row of the statistics at 8 pt
constexpr double kValueRow = 4.3;   // a row of the value table at 9 pt
constexpr double kDayRow = 5.0;     // a row of the daily table
constexpr double kMarkWidth = 2.8;  // room for the limit mark behind a daily value
constexpr int kValuePairs = 4;      // time/value column pairs of the value table
constexpr double kPairWidth = kWidth / kValuePairs;
constexpr SurfaceColor kBlack = 0;
constexpr SurfaceColor kGrey = 0x808080;
constexpr SurfaceColor kLightGrey = 0xE8E8E8;

// Indexed by month - 1. The umlaut is more than one byte, so the entries have to be read with
// QString::fromUtf8.
const char* const kMonths[12] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                                 "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// Decides the page count as well as the drawing, so both have to use it. With the present sizes
// (270 - 27 - 8 - 8.6 - 8.6) / 4.3 = 50.65, cut to 50 rows; changing a height or the fonts changes
// the number of pages.
int valueRowsPerPage() {
    // head, title, table header, footnote
    return int((kHeight - kHeadHeight - 8 - 2 * kValueRow - 2 * kValueRow) / kValueRow);
}

// The test is written as "smaller than NoValue" so that a NaN, for which every comparison is
// false, becomes a dash too.
QString numberOrDash(double v, int decimals) {
    return std::fabs(v) < NoValue ? DisplayNumberText(v, decimals) : QStringLiteral("–");
}

QString percentText(double v) {
    if (!(std::fabs(v) < NoValue)) return QStringLiteral("–");
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', 1) + QStringLiteral(" %");
}

// Text helpers on a surface in millimetres.
class Page {
public:
    // Keeps only a reference: the surface has to outlive the Page.
    explicit Page(DrawingSurface& s) : m_s(s) {}
    void font(double points, bool bold = false) {
        m_s.SetFontSize(points);
        m_s.SetFontBold(bold);
    }
    void text(double x, double y, const QString& t) {
        m_s.SetTextPosition(x, y);
        m_s.PrintTextInline(t);
    }
    // x is the right edge of the text. The width is measured in the current font, so font() has to
    // be called first, with the same size and weight the text is printed in.
    void right(double x, double y, const QString& t) { text(x - m_s.TextWidth(t), y, t); }
    void centre(double x, double y, const QString& t) { text(x - m_s.TextWidth(t) / 2, y, t); }
    void rule(double y, SurfaceColor c = kBlack) { m_s.DrawLine(0, y, kWidth, y, c); }
    void box(double x1, double y1, double x2, double y2, SurfaceColor c) { m_s.FillBox(x1, y1, x2, y2, c); }
    // Cuts t until it fits into width (the cell's text never runs into the next).
    QString fit(QString t, double width) const {
        while (!t.isEmpty() && m_s.TextWidth(t) > width) t.chop(1);
        return t;
    }
    DrawingSurface& surface() { return m_s; }

private:
    DrawingSurface& m_s;
};

}  // namespace

// The small allowance keeps a period of exactly 31 days inside the limit when the subtraction of
// two day numbers leaves a tiny rounding excess.
bool ReportValuesByDefault(DayNumber start, DayNumber end) {
    return end - start <= 31.0 + 1e-9;
}

// The program data is kept by reference and has to outlive the document, while the job is copied.
// m_sections and m_layout grow together, so index k means the same channel in both. A channel
// without data keeps a zero layout and takes one page.
ReportDocument::ReportDocument(const ProgramData& pd, const ReportJob& job) : m_pd(pd), m_job(job) {
    for (const ReportRequest& r : job.channels) {
        m_sections.push_back(BuildReportData(pd, r, job.acrossYears, job.intervalText));
        const ReportData& d = m_sections.back();
        Layout l;
        if (d.hasData()) {
            if (!d.days.empty()) {
                // Counts the changes of year along the months, which relies on the months of a
                // year standing together. A period from November 2022 to January 2023 gives 2
                // pages. printTo detects its page changes in the same way.
                int years = 0, last = 0;
                for (const ReportMonth& m : d.months)
                    if (m.year != last) ++years, last = m.year;
                l.dailyPages = years;
            }
            if (job.values)
                l.valuePages = int((d.values.size() + size_t(valuesPerPage()) - 1) / size_t(valuesPerPage()));
        }
        m_layout.push_back(l);
        m_pages += 1 + l.dailyPages + l.valuePages;
    }
}

int ReportDocument::valuesPerPage() const {
    return valueRowsPerPage() * kValuePairs;
}

namespace {

// Lives for one page only and refers to the document's own data, so it is cheap to make anew for
// each page.
struct PageContext {
    const ProgramData& pd;
    const ReportJob& job;
    const ReportData& d;
    int page, pages;
};

void drawHead(Page& p, const PageContext& c) {
    DrawingSurface& s = p.surface();
    // Set again on every page because the page before may have left another state, the grey of a
    // footnote or whatever the diagram used. The body functions rely on it.
    s.SetUnitsMillimetres();
    s.SetLineStyle(LineSolid);
    s.SetLineWidth(1);
    s.SetForeColor(kBlack);
    const QString project = !c.pd.ProjName.isEmpty() ? c.pd.ProjName : c.pd.HeadText;
    p.font(12, true);
    // The 35 mm left free on the right hold the page number, which is printed on the same line.
    p.text(0, 0, p.fit(project, kWidth - 35));
    p.font(9);
    p.right(kWidth, 1, QStringLiteral("Seite %1 von %2").arg(c.page).arg(c.pages));
    QString channel = c.d.name;
    if (!c.d.unit.isEmpty()) channel += QStringLiteral(" [") + c.d.unit + QLatin1Char(']');
    QStringList place;
    if (!c.pd.SiteName.isEmpty()) place << QStringLiteral("Standort: ") + c.pd.SiteName;
    if (!c.pd.DeviceNo.isEmpty()) place << QStringLiteral("Gerät: ") + c.pd.DeviceNo;
    p.text(0, 7, p.fit(place.join(QStringLiteral("    ")), kWidth));
    p.font(9, true);
    p.text(0, 11.5, p.fit(QStringLiteral("Kanal: ") + channel, kWidth));
    p.font(9);
    // The three texts go into one arg() call, which replaces all markers in a single pass; a
    // percent sign inside the interval text is therefore not taken for a marker.
    p.text(
        0, 16,
        QStringLiteral("Zeitraum: %1 – %2    Intervall: %3")
            .arg(listRowTimeText(c.d.request.start), listRowTimeText(c.d.request.end), c.job.intervalText));
    p.font(8);
    s.SetForeColor(kGrey);
    p.text(0, 20.5,
           QStringLiteral("Gedruckt am %1 um %2 mit %3")
               .arg(QLocale().toString(c.job.printed.date(), fourDigitYearShortDateFormat(QLocale())),
                    c.job.printed.time().toString(QStringLiteral("HH:mm")), c.job.program));
    s.SetForeColor(kBlack);
    p.rule(kHeadHeight - 2);
}

Status drawFirstPage(Page& p, const PageContext& c) {
    const ReportData& d = c.d;
    DrawingSurface& s = p.surface();
    // An empty channel is no failure: the page still counts, and the report goes on with the next
    // channel.
    if (!d.hasData()) {
        p.font(11, true);
        p.text(0, kHeadHeight + 10, QStringLiteral("Keine Daten im Zeitraum"));
        if (!d.missingFile.isEmpty()) {
            p.font(9);
            p.text(0, kHeadHeight + 17,
                   p.fit(QStringLiteral("Die Datei %1 fehlt.").arg(d.missingFile), kWidth));
        }
        return {};
    }
    // The diagram as the diagram print draws it, in its box.
    {
        DiagData data;
        PolarSys KS(data);
        KS.Clear();  // empties the table: the report's columns come after it
        data = d.diagram;
        KS.setFrameColor(c.pd.FrameColor);
        KS.setHeadTextColor(c.pd.HeadTextColor);
        ApplyDiagramSeries(KS, d.diagramSeries);
        // Set after the series are applied, so that the x axis spans the requested period.
        KS.setXLow(d.request.start);
        KS.setXHigh(d.request.end);
        // The box reaches from 27 to 145 mm below the top of the page, right under the head block.
        PageAreaSurface region(s, 0, kHeadHeight, kWidth, kDiagramHeight);
        if (Status st = KS.PrintDiag(&region, false); !st) return st;
    }
    // The diagram draws on the same surface, so millimetres and the plain black line are set anew
    // before the text below it.
    s.SetUnitsMillimetres();
    s.SetLineWidth(1);
    s.SetLineStyle(LineSolid);
    s.SetForeColor(kBlack);
    double y = kHeadHeight + kDiagramHeight + 5;
    p.font(10, true);
    p.text(0, y, QStringLiteral("Statistik"));
    y += 6;
    const std::vector<StatisticsLine> lines =
        StatisticsLines(d.statistics, d.request.capturePercent, QLocale(), d.decimals);
    // The left column takes the extra line when the count is odd: 7 lines give 4 on the left and 3
    // on the right.
    const size_t half = (lines.size() + 1) / 2;
    p.font(8);
    for (size_t i = 0; i < lines.size(); ++i) {
        const double x = i < half ? 0 : kWidth / 2 + 3;
        const double yy = y + double(i < half ? i : i - half) * kRow;
        const double w = kWidth / 2 - 3;
        // The row number within its own column decides the shading, so the bands of both columns
        // line up. The box comes before the text, which it would otherwise cover.
        if ((i < half ? i : i - half) % 2 == 0) p.box(x, yy - 0.5, x + w, yy + kRow - 0.7, kLightGrey);
        p.text(x + 1, yy, p.fit(lines[i].label, w - 26));
        p.right(x + w - 1, yy, lines[i].value);
    }
    y += double(half) * kRow + 3;
    p.font(7);
    s.SetForeColor(kGrey);
    QString note = QStringLiteral("Werte gerundet auf %1; Tage zählen ab %2 nutzbaren Minuten.")
                       .arg(d.decimals == 1 ? QStringLiteral("1 Nachkommastelle")
                                            : QStringLiteral("%1 Nachkommastellen").arg(d.decimals))
                       .arg(percentText(d.request.capturePercent));
    // A limit of 0 stands for "no limit" throughout the report.
    if (d.limit1 == 0 && d.limit2 == 0) note += QStringLiteral(" Der Kanal hat keine Grenzwerte.");
    p.text(0, y, p.fit(note, kWidth));
    s.SetForeColor(kBlack);
    return {};
}

void drawDailyPage(Page& p, const PageContext& c, int year, bool last) {
    const ReportData& d = c.d;
    DrawingSurface& s = p.surface();
    // Column k is the k-th month present in this year, not calendar month k: a period starting in
    // March has March in the first column.
    std::vector<const ReportMonth*> months;
    for (const ReportMonth& m : d.months)
        if (m.year == year) months.push_back(&m);
    double y = kHeadHeight + 1;
    p.font(10, true);
    p.text(0, y,
           (d.sum ? QStringLiteral("Tagessummen %1") : QStringLiteral("Tagesmittelwerte %1")).arg(year) +
               (d.unit.isEmpty() ? QString() : QStringLiteral(" [") + d.unit + QLatin1Char(']')));
    y += 7;
    const double dayCol = 17;
    const double col = (kWidth - dayCol) / 12.0;
    const auto colX = [&](size_t k) { return dayCol + double(k) * col; };
    p.font(8, true);
    p.text(0, y, QStringLiteral("Tag"));
    for (size_t k = 0; k < months.size(); ++k)
        p.right(colX(k + 1) - kMarkWidth, y, QString::fromUtf8(kMonths[months[k]->month - 1]));
    y += kDayRow;
    s.DrawLine(0, y - 0.8, colX(months.size()), y - 0.8, kBlack);
    bool marked = false;
    // All 31 rows are drawn whatever the months are, so the footer rows start at the same height
    // on every daily page.
    for (int day = 1; day <= 31; ++day) {
        const double yy = y + double(day - 1) * kDayRow;
        if (day % 2 == 0) p.box(0, yy - 0.6, colX(months.size()), yy + kDayRow - 1.0, kLightGrey);
        p.font(8);
        p.right(dayCol - 3, yy, QString::number(day));
        for (size_t k = 0; k < months.size(); ++k) {
            const DayNumber dn = double(dayNumberOf(year, months[k]->month, std::min(day, 31)));
            // Leaves the cell empty for days the month does not have, such as 30 February.
            if (day > daysInMonth(year, months[k]->month)) continue;
            const auto it =
                std::find_if(d.days.begin(), d.days.end(), [&](const ReportDay& r) { return r.day == dn; });
            // A day that is absent or not counted stays blank instead of showing a dash; the
            // footnote explains the empty cell.
            if (it == d.days.end() || !it->counted) continue;
            // Over limit 1: bold, and a mark behind the value that survives
            // printing in black and white.
            const bool over = d.limit1 != 0 && it->value > d.limit1;
            // The weight is set before right() measures the text, since bold digits may be wider.
            // It also undoes the small font that a mark in the previous cell leaves behind.
            p.font(8, over);
            p.right(colX(k + 1) - kMarkWidth, yy, DisplayNumberText(it->value, d.decimals));
            if (over) {
                p.font(6);
                p.text(colX(k + 1) - kMarkWidth + 0.3, yy + 0.4, QStringLiteral("▲"));
                marked = true;
            }
        }
    }
    y += 31 * kDayRow;
    s.DrawLine(0, y - 0.8, colX(months.size()), y - 0.8, kBlack);
    struct Footer {
        QString label;
        std::function<QString(const ReportMonth&)> cell;
    };
    // One entry per row below the days. The first cell function refers to d, so the list must not
    // outlive this call. Rows for a limit are added only when the channel has that limit.
    std::vector<Footer> footers = {
        {QStringLiteral("Mittel"), [&](const ReportMonth& m) { return numberOrDash(m.mean, d.decimals); }},
        {QStringLiteral("Erfassung"), [](const ReportMonth& m) { return percentText(m.capturePercent); }},
        {QStringLiteral("gezählt"), [](const ReportMonth& m) { return QString::number(m.daysCounted); }},
    };
    if (d.limit1 != 0)
        footers.push_back({QStringLiteral("> GW 1"),
                           [](const ReportMonth& m) { return QString::number(m.daysOverLimit1); }});
    if (d.limit2 != 0)
        footers.push_back({QStringLiteral("> GW 2"),
                           [](const ReportMonth& m) { return QString::number(m.daysOverLimit2); }});
    p.font(7, true);
    for (const Footer& f : footers) {
        p.text(0, y, f.label);
        for (size_t k = 0; k < months.size(); ++k) p.right(colX(k + 1) - kMarkWidth, y, f.cell(*months[k]));
        y += kDayRow;
    }
    y += 2;
    p.font(8);
    // These totals cover the whole period, not just the year shown, and so appear once, on the
    // channel's last daily page.
    if (last) {
        p.font(8, true);
        QString total = QStringLiteral("Zeitraum: Mittel %1 · gezählte Tage %2")
                            .arg(numberOrDash(d.daysMean, d.decimals))
                            .arg(d.daysCounted);
        if (d.limit1 != 0)
            total += QStringLiteral(" · Tage über Grenzwert 1 (%1): %2")
                         .arg(DisplayNumberText(d.limit1, d.decimals))
                         .arg(d.daysOverLimit1);
        if (d.limit2 != 0)
            total += QStringLiteral(" · über Grenzwert 2 (%1): %2")
                         .arg(DisplayNumberText(d.limit2, d.decimals))
                         .arg(d.daysOverLimit2);
        p.text(0, y, p.fit(total, kWidth));
        y += kDayRow;
    }
    p.font(7);
    s.SetForeColor(kGrey);
    QString foot =
        QStringLiteral("Leere Zelle: Tag mit weniger als %1 nutzbaren Minuten oder außerhalb des Zeitraums.")
            .arg(percentText(d.request.capturePercent));
    if (d.limit1 != 0 && marked) foot += QStringLiteral(" ▲ fett: über Grenzwert 1.");
    p.text(0, y, p.fit(foot, kWidth));
    s.SetForeColor(kBlack);
}

void drawValuePage(Page& p, const PageContext& c, size_t first, size_t count) {
    const ReportData& d = c.d;
    DrawingSurface& s = p.surface();
    const int rows = valueRowsPerPage();
    double y = kHeadHeight + 1;
    p.font(10, true);
    p.text(0, y,
           QStringLiteral("Intervallwerte (%1)").arg(c.job.intervalText) +
               (d.unit.isEmpty() ? QString() : QStringLiteral(" [") + d.unit + QLatin1Char(']')));
    y += 7;
    p.font(9, true);
    for (int k = 0; k < kValuePairs; ++k) {
        const double x = k * kPairWidth;
        p.text(x + 1, y, QStringLiteral("Zeit"));
        p.right(x + kPairWidth - 3, y, QStringLiteral("Wert"));
    }
    y += kValueRow + 1;
    s.DrawLine(0, y - 1, kWidth, y - 1, kBlack);
    bool marked = false;
    ListTimeTexts times;
    for (size_t n = 0; n < count; ++n) {
        // The values run down a column before the next one starts. With 50 rows, n = 57 lands in
        // column 1, row 7. Times, values and the capture test share the index i.
        const size_t i = first + n;
        const int k = int(n) / rows;
        const int row = int(n) % rows;
        const double x = k * kPairWidth;
        const double yy = y + double(row) * kValueRow;
        if (row % 2 == 1) p.box(x, yy - 0.5, x + kPairWidth - 1.5, yy + kValueRow - 0.7, kLightGrey);
        p.font(9);
        p.text(x + 1, yy, times.text(d.times[i]));
        const double v = d.values[i];
        // Only a real value can get the star; a dash already says that there is none.
        const bool below = std::fabs(v) < NoValue && d.belowCapture(i);
        p.right(x + kPairWidth - 3, yy, numberOrDash(v, d.decimals));
        if (below) {
            p.text(x + kPairWidth - 2.8, yy, QStringLiteral("*"));
            marked = true;
        }
    }
    // The separators run over the full height even on a partly filled page. They stand in the gap
    // between the shading, which ends 1.5 mm before the next pair, and that pair.
    for (int k = 1; k < kValuePairs; ++k)
        s.DrawLine(k * kPairWidth - 0.8, y - 1, k * kPairWidth - 0.8, y + rows * kValueRow, kGrey);
    if (marked) {
        p.font(7);
        s.SetForeColor(kGrey);
        p.text(0, y + rows * kValueRow + 1,
               QStringLiteral("* weniger als %1 der Minuten des Intervalls nutzbar")
                   .arg(percentText(d.request.capturePercent)));
        s.SetForeColor(kBlack);
    }
}

}  // namespace

Status ReportDocument::printTo(const PrintTarget& target) const {
    PrintTarget into = target;
    QString partial;
    // Names the file the caller asked for, not the partial file the job really writes to.
    const auto notWritten = [&] {
        return Error(PrintJobError::CannotStart,
                     QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(target.name),
                     target.name);
    };
    if (target.kind == PrintTarget::Kind::Pdf) {
        // Written beside its name first; an older file stays until the new one is whole.
        const QFileInfo fi(target.name);
        const QFileInfo folder(fi.absolutePath());
        if (target.name.isEmpty() || !folder.isDir() || !folder.isWritable()) return notWritten();
        // "Bericht.pdf" is written as ".Bericht.pdf.part" in the same folder, so that the later
        // rename stays within one directory.
        partial = fi.absoluteDir().filePath(QStringLiteral(".%1.part").arg(fi.fileName()));
        into = PrintTarget::pdf(partial);
    }
    const auto removePartial = [&] {
        if (!partial.isEmpty()) QFile::remove(partial);
    };
    auto job = PrintJob::open(into);
    if (!job) return job.error();
    DrawingSurface& s = job.value()->surface();
    Page p(s);
    int page = 0;
    // A drawing error is kept here instead of being returned at once, because the job still has to
    // be finished and the partial file removed.
    Status failed;
    for (size_t k = 0; k < m_sections.size() && failed.ok(); ++k) {
        const ReportData& d = m_sections[k];
        const Layout& l = m_layout[k];
        const auto next = [&] {
            // The first page needs no NewPage: on the printer surface that call would start the
            // document and then leave a blank sheet in front.
            if (page > 0) s.NewPage();
            ++page;
            PageContext c{m_pd, m_job, d, page, m_pages};
            drawHead(p, c);
            return c;
        };
        {
            const PageContext c = next();
            if (Status st = drawFirstPage(p, c); !st) failed = st;
        }
        if (!failed.ok()) break;
        int year = 0, done = 0;
        for (const ReportMonth& m : d.months) {
            if (m.year == year) continue;
            year = m.year;
            const PageContext c = next();
            drawDailyPage(p, c, year, ++done == l.dailyPages);
        }
        const size_t per = size_t(valuesPerPage());
        for (int v = 0; v < l.valuePages; ++v) {
            const PageContext c = next();
            const size_t first = size_t(v) * per;
            // The last page gets what is left: of 450 values at 200 per page, the third starts at
            // 400 and shows 50.
            drawValuePage(p, c, first, std::min(per, d.values.size() - first));
        }
    }
    const Status finished = job.value()->finish();
    // Releases the printer and its surface before the file is removed or renamed. s and p refer to
    // that surface and must not be used from here on.
    job.value().reset();
    if (!failed.ok() || !finished.ok()) {
        removePartial();
        // A failed finish on a PDF is reported with the requested path. A drawing error takes
        // precedence and is passed on unchanged.
        if (!partial.isEmpty() && failed.ok()) return notWritten();
        return !failed.ok() ? failed : finished;
    }
    if (!partial.isEmpty()) {
        // QFile::rename does not overwrite an existing file, so the name has to be free first.
        // This point is reached only after the new document was finished successfully.
        QFile::remove(target.name);
        if (!QFile::rename(partial, target.name)) {
            removePartial();
            return notWritten();
        }
    }
    return {};
}

}  // namespace lumivex
