#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <memory>

#include "cli_options.h"
#include "cli_registry.h"

namespace lumivex::cli {
std::map<QString, Command>& commandRegistry() {
    static std::map<QString, Command> registry;
    return registry;
}
}  // namespace lumivex::cli

using namespace lumivex::cli;

// Qt's notice about a missing XDG_RUNTIME_DIR would be a second line on
// stderr beside the tool's own message; every other message passes on.
static QtMessageHandler g_defaultHandler = nullptr;
static void filterMessages(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (msg.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
    if (g_defaultHandler) g_defaultHandler(type, ctx, msg);
}

static void printUsage() {
    std::fprintf(stderr, "usage: lumivex-cli <command> [options]\ncommands:\n");
    for (const auto& [name, cmd] : commandRegistry())
        std::fprintf(stderr, "  %-10s %s\n", name.toUtf8().constData(), cmd.summary.toUtf8().constData());
}

int main(int argc, char** argv) {
    // Drawing and printing need a GUI application; without a display the
    // offscreen platform serves. Commands that draw nothing get a core
    // application only (the command name is known before Qt parses argv).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    g_defaultHandler = qInstallMessageHandler(filterMessages);
    const auto named = argc > 1 ? commandRegistry().find(QString::fromLocal8Bit(argv[1])) : commandRegistry().end();
    const bool core = named != commandRegistry().end() && named->second.app == AppKind::Core;
    std::unique_ptr<QCoreApplication> app =
        core ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QGuiApplication>(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    if (args.isEmpty() || args.first() == QLatin1String("--help")) {
        printUsage();
        return args.isEmpty() ? kExitUsage : kExitOk;
    }
    const QString name = args.takeFirst();
    auto it = commandRegistry().find(name);
    if (it == commandRegistry().end()) {
        printError(QStringLiteral("unknown command '%1'").arg(name));
        printUsage();
        return kExitUsage;
    }
    return it->second.run(args);
}
