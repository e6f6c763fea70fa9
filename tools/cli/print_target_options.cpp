/*
 * Picks the print destination and plain flags out of a command's argument list and leaves the
 * other arguments in place. takePrintTarget removes both target options before it judges them, and
 * sets rc ahead of each group of checks, so that an early return already carries its exit status.
 * On success rc is left at kExitFailure and means nothing.
 */
#include "print_target_options.h"

#include "cli_options.h"
#include "cli_registry.h"

namespace lumivex::cli {

namespace {

// The value of --name, removed with its option; nullopt when absent,
// an empty string when the value is missing.
std::optional<QString> takeValued(QStringList& args, const QString& name) {
    const qsizetype i = args.indexOf(QStringLiteral("--") + name);
    if (i < 0) return std::nullopt;
    QString value;
    // A following word that begins with -- is the next option, not the value: "--pdf --mean"
    // yields an empty string and keeps --mean. The value goes first, since removing the option
    // would shift its index.
    if (i + 1 < args.size() && !args[i + 1].startsWith(QLatin1String("--"))) value = args.takeAt(i + 1);
    args.removeAt(i);
    return value;
}

}  // namespace

bool takeFlag(QStringList& args, const QString& name) {
    return args.removeAll(QStringLiteral("--") + name) > 0;
}

std::optional<PrintTarget> takePrintTarget(QStringList& args, int& rc) {
    const auto pdf = takeValued(args, QStringLiteral("pdf"));
    const auto printer = takeValued(args, QStringLiteral("printer"));
    rc = kExitUsage;
    // Equal answers mean that both options were given or neither.
    if (pdf.has_value() == printer.has_value()) {
        printError(QStringLiteral("give exactly one of --pdf FILE and --printer NAME"));
        return std::nullopt;
    }
    if (pdf) {
        if (pdf->isEmpty()) {
            printError(QStringLiteral("option --pdf needs a file"));
            return std::nullopt;
        }
        rc = kExitFailure;
        if (!checkOutputPath(QStringLiteral("pdf"), *pdf)) return std::nullopt;
        return PrintTarget::pdf(*pdf);
    }
    if (printer->isEmpty()) {
        printError(QStringLiteral("option --printer needs a printer name"));
        return std::nullopt;
    }
    rc = kExitFailure;
    const QStringList installed = InstalledPrinterNames();
    if (!PrinterCheckPasses(int(installed.size()), *printer)) {
        printError(QString::fromLatin1(kDriverMissingText));
        return std::nullopt;
    }
    if (!installed.contains(*printer)) {
        printError(QStringLiteral("printer '%1' is not installed (installed: %2)")
                       .arg(*printer, installed.join(u", ")));
        return std::nullopt;
    }
    return PrintTarget::printer(*printer);
}

}  // namespace lumivex::cli
