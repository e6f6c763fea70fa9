#pragma once

#include <QLocale>
#include <functional>
#include <vector>

#include "printing/batch_run.h"
#include "printing/list_printer.h"
#include "printing/print_job.h"

namespace lumivex {

class PolarSys;
class ValueList;
struct SeriesEnv;

// The value list's rows as the list printer reads them, in the locale the
// list shows them in.
class ValueListRows : public ListRows {
public:
    explicit ValueListRows(const ValueList& list, const QLocale& locale = QLocale())
        : m_list(list), m_locale(locale) {}
    int rowCount() const override;
    QString cell(int row, int column) const override;

private:
    const ValueList& m_list;
    QLocale m_locale;
};

// The diagram of KS on one page, as "Drucken" prints it in diagram view.
// Errors: the job could not be opened, PrintDiag failed before drawing (its
// error), or the job did not come out.
Status PrintDiagramTo(PolarSys& KS, const PrintTarget& target);

// The value list, as "Drucken" prints it in list view; `progress` as for PrintList.
Status PrintListTo(const ListPrintJob& job, const ListRows& rows, const PrintTarget& target,
                   const ListPrintProgress& progress = {});

// The whole batch as one job: RunBatch with the series builder (use-given
// settings) and KS.PrintDiag on the job's surface. A run that stops early
// still finishes the job, so that the pages made so far come out.
// progress receives the progress bar's maximum (first call) and values.
struct BatchPrintResult {
    BatchRunReport run;
    Status job;  // opening or finishing the job
};
BatchPrintResult BatchPrintTo(SeriesEnv& env, const PrintChannelArray& channels,
                              const std::vector<BatchRowState>& rows, double start, double end,
                              const QLocale& locale, const PrintTarget& target,
                              const std::function<void(int maximum, int value)>& progress = {});

}  // namespace lumivex
