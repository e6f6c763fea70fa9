/*
 * Checks the options of the drawing views and writes a chart to a PDF or PNG file. The suffix
 * decides the format twice, in checkChartFile as a usage check and in writeChartFile to choose the
 * writer. The check has to run first, because writeChartFile saves anything other than pdf as a
 * picture.
 */
#include "view_options.h"

#include <QFile>
#include <QFileInfo>

#include "cli_registry.h"
#include "data/view_reading.h"

namespace lumivex::cli {

void checkLongPeriod(Options& opts, DayNumber start, DayNumber end) {
    if (LongerThanTenYears(start, end) && !opts.has(kForceFlag))
        opts.fail(QStringLiteral("the period is longer than ten years; --force runs it all the same"));
}

namespace {

QString chartSuffix(const QString& file) {
    // The text after the last dot in lower case, so "Plan.PDF" counts as pdf.
    return QFileInfo(file).suffix().toLower();
}

}  // namespace

void checkChartFile(Options& opts) {
    if (!opts.has(kOutOption)) return;
    const QString out = opts.value(kOutOption);
    if (chartSuffix(out) != QLatin1String("png") && chartSuffix(out) != QLatin1String("pdf"))
        opts.fail(QStringLiteral("option --out: %1 ends neither in .png nor in .pdf").arg(out));
}

int writeChartFile(const QString& file, const ChartPage& draw, int pages) {
    // A file that cannot be opened is told with its reason, before the
    // printing or the picture writer would fail without one.
    QFile probe(file);
    // Opening for writing creates the file or empties an existing one.
    if (!probe.open(QIODevice::WriteOnly)) {
        printError(QStringLiteral("cannot write %1: %2").arg(file, probe.errorString()));
        return kExitFailure;
    }
    probe.close();
    Status st;
    if (chartSuffix(file) == QLatin1String("pdf")) {
        st = PrintChartPages(draw, pages, PrintTarget::pdf(file));
    } else {
        // Only a note: the exit status is still kExitOk once the picture is saved.
        if (pages > 1)
            printError(
                QStringLiteral("the picture holds the first page of %1; a PDF holds them all").arg(pages));
        st = SaveChartPicture(draw, 0, file);
    }
    if (!st.ok()) {
        // Takes away the file that the probe above created or emptied.
        QFile::remove(file);
        printError(QStringLiteral("cannot write %1").arg(file));
        return kExitFailure;
    }
    return kExitOk;
}

QString isoDate(int64_t day) {
    const CivilDate d = civilDateOf(static_cast<double>(day));
    return QString::asprintf("%04d-%02d-%02d", d.year, d.month, d.day);
}

}  // namespace lumivex::cli
