// lumivex-cli channels (--config PATH | --project DIR) [--header]
// Prints the channel list as the viewer's list would hold it after reading:
// item data, a tab, the entry text; one entry a line, in list order. A
// configuration without any channel is a failure (exit 1).
#include <QDir>

#include "cli_config.h"
#include "cli_help.h"
#include "cli_options.h"
#include "cli_registry.h"

namespace lumivex::cli {

namespace {

int runChannels(const QStringList& args) {
    std::set<QString> valued(kConfigOptions.begin(), kConfigOptions.end());
    Options opts(args, valued, {QStringLiteral("header")});
    if (!opts.ok()) {
        printError(opts.error());
        return kExitUsage;
    }
    LoadedConfig loaded;
    if (const int rc = loadConfig(opts, loaded); rc != kExitOk) return rc;
    // An empty list is no answer: the file is no configuration of channels.
    if (loaded.selChan.entries.empty()) {
        printError(QStringLiteral("%1: no channel in the configuration")
                       .arg(QDir::toNativeSeparators(
                           opts.value(QStringLiteral("config"), opts.value(QStringLiteral("project"))))));
        return kExitFailure;
    }
    QString text;
    if (opts.has(QStringLiteral("header"))) text += QStringLiteral("item\ttext\n");
    for (const auto& e : loaded.selChan.entries) {
        // Station entries keep their stored 17 characters; NUL padding is
        // printed as blanks so that the output stays text.
        QString shown = e.text;
        shown.replace(QChar(u'\0'), QLatin1Char(' '));
        text += QStringLiteral("%1\t%2\n").arg(QString::number(e.itemData), shown);
    }
    printOut(text);
    return kExitOk;
}

const RegisterCommand kRegister(
    QStringLiteral("channels"),
    QStringLiteral("print the channel list of a configuration (--config PATH | --project DIR)"),
    QStringLiteral("(--config PATH | --project DIR) [--header]\n") + QLatin1String(help::kConfig) +
        QLatin1String(help::kHeader),
    runChannels, AppKind::Core);

}  // namespace

}  // namespace lumivex::cli
