#pragma once

// A window's "Drucken" sent to the capture queue of scripts/test-services.sh,
// and the PDF that queue writes.

#include <gtest/gtest.h>
#include <QString>
#include <QStringList>

#include "../support/print_support.h"
#include "printing/print_job.h"
#include "util/result.h"

namespace lumivex::testing {

// Runs `print` with the capture queue as the current printer and waits for
// the new PDF holding mustContain (other tests print to the same queue at
// the same time). Empty, with the failure recorded, when the queue is
// missing, the print fails or no such PDF arrives.
template <typename Print>
QString printToCaptureQueue(Print print, const QString& mustContain) {
    const QString queue = qEnvironmentVariable("LUMIVEX_CAPTURE_QUEUE");
    const QString captured = qEnvironmentVariable("LUMIVEX_CAPTURE_DIR");
    if (!InstalledPrinterNames().contains(queue)) {
        ADD_FAILURE() << "capture queue missing";
        return QString();
    }
    SetCurrentPrinterName(queue);
    const QStringList before = pdfFilesIn(captured);
    const Status st = print();
    SetCurrentPrinterName(QString());
    if (!st.ok()) {
        ADD_FAILURE() << st.error().message.toStdString();
        return QString();
    }
    return waitForNewPdf(captured, before, mustContain);
}

}  // namespace lumivex::testing
