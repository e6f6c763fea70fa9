#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "util/result.h"

class QPrinter;

namespace lumivex {

class DrawingSurface;
class JobSurface;

// Message texts of the printer check.
inline constexpr const char* kDriverMissingText = "Driver missing";
inline constexpr const char* kDriverMissingTitle = "Printer";

// The printer check of the print commands: it passes when a printer is
// installed and the current printer has a name.
bool PrinterCheckPasses(int installedPrinters, const QString& currentPrinterName);

// The system's printers as the print support sees them (CUPS queues here).
QStringList InstalledPrinterNames();

// The printer that the following prints go to: the one chosen with
// "Drucker einrichten" while it is still installed, else the system's
// default printer, else the first installed one; empty when none is installed.
QString CurrentPrinterName();
// Makes `name` the printer of the following prints (empty: back to the
// system's default).
void SetCurrentPrinterName(const QString& name);

// The printer check against the installed printers and the current printer.
bool PrinterCheck();

// Where a print job goes: an installed printer (queue) by name, or a PDF
// file, which needs no printer at all.
struct PrintTarget {
    enum class Kind { Printer, Pdf };
    Kind kind = Kind::Printer;
    QString name;  // printer name, or the PDF file's path

    static PrintTarget printer(const QString& n) { return {Kind::Printer, n}; }
    static PrintTarget pdf(const QString& path) { return {Kind::Pdf, path}; }
};

enum class PrintJobError {
    NoPrinter = 1,  // the named printer is not installed (any more)
    CannotStart,    // the printer or file refused the document
    NotWritten,     // the PDF file is missing or empty after the job
};
constexpr ErrorDomain errorDomainOf(PrintJobError) {
    return ErrorDomain::PrintJob;
}

// Whether a PDF file may be written at path, asked before a document
// starts (a refused start would only say that it was refused): the file is
// opened for appending, which keeps an existing file as it is, and a file
// made by the question is removed again. CannotStart with the system's text
// and the file when not.
Status checkPdfWritable(const QString& path);

// One print job: a QPrinter at high resolution on A4 (a printer's own page
// size when it has one) and the printer surface every printout draws on.
// The document starts with the first drawing call and is sent when a
// printout calls EndDocument or the job is finished.
class PrintJob {
public:
    // Fails when a printer target is not installed or a PDF file cannot be
    // written (checkPdfWritable).
    static Result<std::shared_ptr<PrintJob>> open(const PrintTarget& target);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    DrawingSurface& surface();
    const PrintTarget& target() const { return m_target; }

    // Ends a document still open and tells whether the job came out: the
    // printer accepted it (and is still installed), or the PDF file exists
    // and is not empty. A job on which nothing was drawn is no failure.
    Status finish();

private:
    Status finishDocument();
    explicit PrintJob(const PrintTarget& target);

    PrintTarget m_target;
    // A PDF file that was not there before the job: removed again when the
    // job fails, so that no part of a document is left behind.
    bool m_pdfIsNew = false;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<JobSurface> m_surface;
};

}  // namespace lumivex
