/*
 * Opens a job, lets a drawing routine fill its surface, then finishes it to learn whether output
 * came out.
 */
#include "printing/print_commands.h"

#include "data/value_list.h"
#include "diagram/polar_sys.h"

namespace lumivex {

int ValueListRows::rowCount() const {
    return int(m_list.rowCount());
}

QString ValueListRows::cell(int row, int column) const {
    return m_list.text(size_t(row), column, m_locale);
}

Status PrintDiagramTo(PolarSys& KS, const PrintTarget& target) {
    auto job = PrintJob::open(target);
    if (!job) return job.error();
    const Status printed = KS.PrintDiag(&job.value()->surface());
    // Finished even after a drawing error, so the document is ended; that error takes precedence
    // over one from finish().
    const Status finished = job.value()->finish();
    if (!printed) return printed;
    return finished;
}

Status PrintListTo(const ListPrintJob& listJob, const ListRows& rows, const PrintTarget& target,
                   const ListPrintProgress& progress) {
    auto job = PrintJob::open(target);
    if (!job) return job.error();
    PrintList(job.value()->surface(), listJob, rows, progress);
    // PrintList has already ended the document; finish() still reports a refusing device.
    return job.value()->finish();
}

}  // namespace lumivex
