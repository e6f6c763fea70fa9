#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli_options.h"
#include "cli_registry.h"
#include "lumivex_version.h"

namespace lumivex::cli {
std::map<QString, Command>& commandRegistry() {
    static std::map<QString, Command> registry;
    return registry;
}
}  // namespace lumivex::cli

using namespace lumivex::cli;

// Qt's own notices (a missing XDG_RUNTIME_DIR, "QPainter::begin(): Returned
// false" under a failed print) would be a second line on stderr beside the
// tool's one line; every failure they accompany is reported by the command
// itself. Only a fatal message, which ends the program, passes on.
static QtMessageHandler g_defaultHandler = nullptr;
static void filterMessages(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (type == QtFatalMsg && g_defaultHandler) g_defaultHandler(type, ctx, msg);
}

// The command list; on stdout for --help, on stderr beside a usage error.
static void printUsage(std::FILE* to) {
    std::fprintf(to,
                 "Usage: lumivex-cli COMMAND [OPTIONS]\n"
                 "  or:  lumivex-cli COMMAND --help\n"
                 "Runs the viewer's reading, averaging, drawing and printing without windows.\n"
                 "\n"
                 "Commands:\n");
    for (const auto& [name, cmd] : commandRegistry())
        std::fprintf(to, "  %-10s %s\n", name.toUtf8().constData(), cmd.summary.toUtf8().constData());
    std::fprintf(to,
                 "\n"
                 "Options:\n"
                 "  --help     show this list, or after a command that command's options\n"
                 "  --version  show the version\n"
                 "\n"
                 "A bad option exits with status 2, a missing or damaged file with status 1;\n"
                 "either prints one line on stderr.\n");
}

// `lumivex-cli NAME --help`: the synopsis, the summary and the option lines.
static int printCommandHelp(const QString& name, const Command& cmd) {
    if (cmd.help.isEmpty()) {
        printError(QStringLiteral("%1: no help text").arg(name));
        return kExitFailure;
    }
    const qsizetype eol = cmd.help.indexOf(u'\n');
    const QString synopsis = eol < 0 ? cmd.help : cmd.help.left(eol);
    const QString options = eol < 0 ? QString() : cmd.help.mid(eol + 1);
    printOut(QStringLiteral("Usage: lumivex-cli %1 %2\n%3.\n\nOptions:\n%4")
                 .arg(name, synopsis, cmd.summary, options));
    return kExitOk;
}

// The answers that need no application object, so that they work on any
// machine and in any build (the manual page is made from them): the version,
// the command list, a command's help. nullopt for everything else.
static std::optional<int> answerWithoutApplication(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
    if (args == QStringList{QStringLiteral("--version")}) {
        std::printf("lumivex-cli %s\n", LUMIVEX_VERSION);
        return kExitOk;
    }
    if (!args.isEmpty() && args.first() == QLatin1String("--help")) {
        printUsage(stdout);
        return kExitOk;
    }
    // --help anywhere after a command: no option takes it as its value.
    if (args.size() >= 2 && args.contains(QLatin1String("--help"))) {
        const auto it = commandRegistry().find(args.first());
        if (it != commandRegistry().end()) return printCommandHelp(it->first, it->second);
    }
    return std::nullopt;
}

int main(int argc, char** argv) {
    if (const std::optional<int> rc = answerWithoutApplication(argc, argv)) return *rc;
    // Drawing and printing need a GUI application; without a display the
    // offscreen platform serves. Commands that draw nothing get a core
    // application only (the command name is known before Qt parses argv).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(filterMessages);
    const auto named =
        argc > 1 ? commandRegistry().find(QString::fromLocal8Bit(argv[1])) : commandRegistry().end();
    const bool core = named != commandRegistry().end() && named->second.app == AppKind::Core;
    std::unique_ptr<QCoreApplication> app =
        core ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QGuiApplication>(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty()) {
        printUsage(stderr);
        return kExitUsage;
    }
    const QString name = args.takeFirst();
    auto it = commandRegistry().find(name);
    if (it == commandRegistry().end()) {
        printError(QStringLiteral("unknown command '%1'").arg(name));
        printUsage(stderr);
        return kExitUsage;
    }
    return it->second.run(args);
}
