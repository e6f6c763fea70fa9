#include "printing/print_job.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "printing/printer_surface.h"

namespace lumivex {

// The printer surface of a job: a PDF target has a name (it needs no
// installed printer), a document the device refuses is remembered, and a new
// page is started only when something is drawn on it, so that a batch that
// stops after a page (or a last NewPage) leaves no blank page at the end.
class JobSurface : public PrinterSurface {
public:
    JobSurface(QPrinter& printer, const PrintTarget& target) : PrinterSurface(printer), m_target(target) {}
    ~JobSurface() override { EndDocument(); }

    void NewPage() override {
        // A page that was never drawn on still counts, as on any printer.
        if (m_pendingNewPage) {
            m_pendingNewPage = false;
            PrinterSurface::NewPage();
        }
        m_pendingNewPage = true;
    }
    void EndDocument() override {
        m_pendingNewPage = false;
        PrinterSurface::EndDocument();
    }

    QString PrinterName() const override {
        if (m_target.kind == PrintTarget::Kind::Pdf) return QStringLiteral("PDF");
        return PrinterSurface::PrinterName();
    }
    bool refused() const { return m_refused; }
    bool started() const { return m_started; }

protected:
    QPainter& painter() override {
        if (m_pendingNewPage) {
            m_pendingNewPage = false;
            PrinterSurface::NewPage();
        }
        QPainter& p = PrinterSurface::painter();
        m_started = true;
        if (!p.isActive()) m_refused = true;
        return p;
    }

private:
    PrintTarget m_target;
    bool m_refused = false;
    bool m_started = false;
    bool m_pendingNewPage = false;
};

namespace {

QString& chosenPrinter() {
    static QString name;
    return name;
}

}  // namespace

bool PrinterCheckPasses(int installedPrinters, const QString& currentPrinterName) {
    return installedPrinters > 0 && !currentPrinterName.isEmpty();
}

QStringList InstalledPrinterNames() {
    return QPrinterInfo::availablePrinterNames();
}

QString CurrentPrinterName() {
    const QStringList installed = InstalledPrinterNames();
    if (!chosenPrinter().isEmpty() && installed.contains(chosenPrinter())) return chosenPrinter();
    const QString system = QPrinterInfo::defaultPrinterName();
    if (!system.isEmpty() || installed.isEmpty()) return system;
    // A print system may have printers but no default (CUPS without
    // lpadmin -d), where a desktop that has printers always has one: the
    // first printer stands in for it.
    return installed.first();
}

void SetCurrentPrinterName(const QString& name) {
    chosenPrinter() = name;
}

bool PrinterCheck() {
    return PrinterCheckPasses(int(InstalledPrinterNames().size()), CurrentPrinterName());
}

PrintJob::PrintJob(const PrintTarget& target) : m_target(target) {
    if (target.kind == PrintTarget::Kind::Pdf) {
        m_pdfIsNew = !QFileInfo::exists(target.name);
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(target.name);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
    } else {
        m_printer =
            std::make_unique<QPrinter>(QPrinterInfo::printerInfo(target.name), QPrinter::HighResolution);
    }
    m_printer->setDocName(QStringLiteral("Lumivex"));
    // Series, limit lines and legend are told apart by colour; a queue
    // without a colour default (a raw queue) would otherwise get grey.
    m_printer->setColorMode(QPrinter::Color);
    m_printer->setFullPage(false);
    m_surface = std::make_unique<JobSurface>(*m_printer, target);
}

PrintJob::~PrintJob() {
    // The surface ends an open document before the printer goes.
    m_surface.reset();
}

Status checkPdfWritable(const QString& path) {
    QFile probe(path);
    const bool existed = probe.exists();
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return Error(PrintJobError::CannotStart, probe.errorString(), path);
    probe.close();
    if (!existed) probe.remove();
    return {};
}

Result<std::shared_ptr<PrintJob>> PrintJob::open(const PrintTarget& target) {
    if (target.kind == PrintTarget::Kind::Printer &&
        (target.name.isEmpty() || !InstalledPrinterNames().contains(target.name)))
        return Error(PrintJobError::NoPrinter,
                     QStringLiteral("Der Drucker \"%1\" ist nicht installiert.").arg(target.name));
    if (target.kind == PrintTarget::Kind::Pdf && target.name.isEmpty())
        return Error(PrintJobError::CannotStart, QStringLiteral("Keine PDF-Datei angegeben."));
    if (target.kind == PrintTarget::Kind::Pdf)
        if (Status writable = checkPdfWritable(target.name); !writable) return writable.error();
    return std::shared_ptr<PrintJob>(new PrintJob(target));
}

DrawingSurface& PrintJob::surface() {
    return *m_surface;
}

Status PrintJob::finish() {
    Status st = finishDocument();
    if (!st && m_pdfIsNew) QFile::remove(m_target.name);
    return st;
}

Status PrintJob::finishDocument() {
    const bool started = m_surface->started();
    m_surface->EndDocument();
    if (m_surface->refused() || m_printer->printerState() == QPrinter::Error)
        return Error(
            PrintJobError::CannotStart,
            m_target.kind == PrintTarget::Kind::Pdf
                ? QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(m_target.name)
                : QStringLiteral("Der Drucker \"%1\" nimmt den Auftrag nicht an.").arg(m_target.name));
    if (!started) return {};
    if (m_target.kind == PrintTarget::Kind::Pdf) {
        const QFileInfo fi(m_target.name);
        if (!fi.exists() || fi.size() == 0)
            return Error(PrintJobError::NotWritten,
                         QStringLiteral("Die PDF-Datei \"%1\" wurde nicht geschrieben.").arg(m_target.name),
                         m_target.name);
    } else if (!InstalledPrinterNames().contains(m_target.name)) {
        return Error(PrintJobError::NoPrinter,
                     QStringLiteral("Der Drucker \"%1\" ist nicht mehr verfügbar.").arg(m_target.name));
    }
    return {};
}

}  // namespace lumivex
