/*
 * Delivers failures to the user as a message box or to stderr as a single line. Boxes go through
 * ShowErrorBox, where a process-wide hook can take the place of the real one; stderr output goes
 * through writeLine, which adds the prefix and flushes.
 */
#include "ui/widgets/error_report.h"

#include <QMessageBox>
#include <cstdio>

#include "diagram/diagram_error.h"
#include "util/save_failure.h"

namespace lumivex {

namespace {

ErrorBoxHook& hook() {
    static ErrorBoxHook h;
    return h;
}

void writeLine(const QString& line) {
    const QByteArray bytes = (QStringLiteral("lumivex: ") + line + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& text, const QString& title) {
    if (hook()) {
        // The hook takes title before text, the reverse of this function's parameters; both are
        // strings, so the compiler would not notice a swap.
        hook()(title, text);
        return;
    }
    QMessageBox::information(parent, title, text);
}

void ShowSaveFailedBox(QWidget* parent, const QString& file, const QString& systemText) {
    const QString text = SaveFailedText(file, systemText);
    // Also one line on stderr, where a session's log keeps what was lost.
    writeLine(QString(text)
                  .replace(QStringLiteral("\n\n"), QStringLiteral(": "))
                  .replace(QLatin1Char('\n'), QStringLiteral(" ")));
    ShowErrorBox(parent, text);
}

void SetErrorBoxHook(ErrorBoxHook h) {
    hook() = std::move(h);
}

void ReportToStderr(const QString& context, const std::exception& e) {
    const auto* d = dynamic_cast<const DiagramError*>(&e);
    writeLine(context + QStringLiteral(": ") + (d ? d->description() : QString::fromLocal8Bit(e.what())));
}

void ReportToStderr(const QString& context, const Error& e) {
    writeLine(context + QStringLiteral(": ") + e.message + QStringLiteral(" [") +
              QString::fromLatin1(errorDomainName(e.domain)) + QLatin1Char(' ') + QString::number(e.code) +
              QLatin1Char(']'));
}

}  // namespace lumivex
