#pragma once

// Reading printed PDFs back (poppler-utils) and finding the test print queues
// that scripts/test-services.sh starts.

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <optional>

namespace lumivex::testing {

inline QString runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of pages first..last (all when 0) of a PDF.
inline QString pdfText(const QString& pdf, int first = 0, int last = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (first > 0) args << QStringLiteral("-f") << QString::number(first);
    if (last > 0) args << QStringLiteral("-l") << QString::number(last);
    args << pdf << QStringLiteral("-");
    return runTool(QStringLiteral("pdftotext"), args);
}

// A field of pdfinfo ("Pages", "Page size", ...), trimmed; empty when missing.
inline QString pdfInfo(const QString& pdf, const QString& field) {
    const QString out = runTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith(field + u':')) return line.mid(field.size() + 1).trimmed();
    return QString();
}

// Whether page 1 shows any clearly coloured pixel (not grey): renders it at
// low resolution with pdftoppm (a binary PPM on stdout).
inline bool pdfPageHasColour(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), pdf});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return false;
    const QByteArray ppm = p.readAllStandardOutput();
    // "P6\n<w> <h>\n255\n" then RGB triples.
    int newlines = 0;
    qsizetype start = 0;
    for (; start < ppm.size() && newlines < 3; ++start)
        if (ppm[start] == '\n') ++newlines;
    for (qsizetype i = start; i + 2 < ppm.size(); i += 3) {
        const int r = uchar(ppm[i]), g = uchar(ppm[i + 1]), b = uchar(ppm[i + 2]);
        if (std::max({r, g, b}) - std::min({r, g, b}) > 100) return true;
    }
    return false;
}

inline int pdfPages(const QString& pdf) {
    return pdfInfo(pdf, QStringLiteral("Pages")).toInt();
}

// The queues of the test services. Outside the wrapper (no
// LUMIVEX_PRINT_QUEUES) the tests that need them skip; inside it a missing
// queue is a failure.
inline bool printQueuesExpected() {
    return qEnvironmentVariableIntValue("LUMIVEX_PRINT_QUEUES") == 1;
}
inline constexpr const char* kNoQueuesMessage =
    "needs the print queues of scripts/test-services.sh (run the tests through it)";

inline QStringList pdfFilesIn(const QString& dir) {
    QStringList out;
    QDir d(dir);
    for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (fi.suffix() == QLatin1String("pdf")) out << fi.absoluteFilePath();
    for (const QFileInfo& sub : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        out << pdfFilesIn(sub.absoluteFilePath());
    return out;
}

// Waits until a new PDF appears in dir (searched recursively) that is not in
// `before`, can be read, and holds `mustContain` (other tests may print to
// the same queue at the same time); empty after the timeout.
inline QString waitForNewPdf(const QString& dir, const QStringList& before, const QString& mustContain,
                             int timeoutMs = 60000) {
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        for (const QString& f : pdfFilesIn(dir)) {
            if (before.contains(f) || pdfPages(f) <= 0) continue;
            if (pdfText(f).contains(mustContain)) return f;
        }
        QThread::msleep(100);
    }
    return QString();
}

}  // namespace lumivex::testing
