// lumivex-cli list (--config PATH | --project DIR) --chan N --from T --to T
//                  [--interval MIN] [--header] [--csv FILE]
// Builds the value list as the viewer's list view shows it (a project channel
// through LoadChanList, a station through FillListTrop, which lists every
// channel) and prints its rows: the time text and the value columns,
// tab-separated, in the user's locale. --header prints the column titles first.
// --csv FILE writes the list as the viewer's "Liste exportieren ..." does
// (data/list_csv.h) instead of printing it.
#include <QLocale>

#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"
#include "data/channel_source.h"
#include "data/list_csv.h"
#include "data/value_list.h"
#include "series_request.h"
#include "util/save_failure.h"

namespace lumivex::cli {

namespace {

// Flags and valued options of the command (besides the shared ones); add
// new options here.
const std::set<QString> kListFlags = {QStringLiteral("header")};
const std::set<QString> kListValued = {QStringLiteral("csv")};

int runList(const QStringList& args) {
    Options opts(args, seriesCommandOptions(kListValued), withAcrossYears(kListFlags));
    SeriesRequest req;
    LoadedConfig loaded;
    if (const int rc = openChannelPeriod(opts, req, loaded); rc != kExitOk) return rc;

    PlainValueListSink sink;
    ValueList& list = sink.list;
    if (ConventionsOf(loaded.pd).listsRecords) {
        // The station's list view columns as the reader set them up.
        list.columns.clear();
        for (const auto& c : loaded.lView.columns) list.addColumn(c.text, c.key, c.width);
    }
    if (const int rc = loadValueList(loaded, sink, req); rc != kExitOk) return rc;

    const QLocale locale;
    if (opts.has(QStringLiteral("csv"))) {
        const QString csv = opts.value(QStringLiteral("csv"));
        if (!checkOutputPath(QStringLiteral("csv"), csv)) return kExitFailure;
        if (const Status st = WriteListCsv(list, csv, locale); !st.ok()) {
            printError(SaveFailedLine(csv, st.error().message));
            return kExitFailure;
        }
        return kExitOk;
    }
    const int columns = std::max<int>(static_cast<int>(list.columns.size()), list.valuesPerRow() + 1);
    // Formatted whole into one text and written at once; the date of a day
    // is formatted once for all its rows.
    QString text;
    text.reserve(static_cast<qsizetype>(list.rowCount()) * (18 + 12 * columns));
    if (opts.has(QStringLiteral("header"))) {
        QStringList titles;
        for (const auto& c : list.columns) titles << c.text;
        text += titles.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    ListTimeTexts times(locale);
    for (size_t r = 0; r < list.rowCount(); ++r) {
        text += times.text(list.time(r));
        for (int c = 1; c < columns; ++c) {
            text += QLatin1Char('\t');
            text += list.text(r, c, locale);
        }
        text += QLatin1Char('\n');
    }
    printOut(text);
    return kExitOk;
}

const RegisterCommand kRegister(
    QStringLiteral("list"),
    QStringLiteral("print a channel's value list (--chan N --from T --to T --interval MIN)"),
    QStringLiteral("(--config PATH | --project DIR) --chan N --from T --to T "
                   "[--interval MIN] [--header] [--csv FILE]\n") +
        QLatin1String(help::kConfig) + QLatin1String(help::kPeriod) + QLatin1String(help::kHeader) +
        QStringLiteral("  --csv FILE         write the list as CSV (UTF-8, \";\") "
                       "instead of printing it\n"),
    runList, AppKind::Core);

}  // namespace

}  // namespace lumivex::cli
