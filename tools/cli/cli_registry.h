#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace lumivex::cli {

// Exit statuses of every command.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;  // a missing or damaged file, a failed operation
constexpr int kExitUsage = 2;    // a bad option

// A command gets its arguments after the command name.
using CommandFn = std::function<int(const QStringList& args)>;

// What a command needs of Qt: fonts, pictures and printers need a GUI
// application object; a command that draws and measures nothing starts
// without one (a core application only), which saves the platform's start.
enum class AppKind { Gui, Core };

struct Command {
    QString summary;
    // What `lumivex-cli NAME --help` prints below the summary: the first line
    // is the synopsis after the command name, then one line per option
    // ("  --name VALUE  what it does"). Empty for a command registered
    // without one; its --help then says so and fails.
    QString help;
    CommandFn run;
    AppKind app = AppKind::Gui;
};

std::map<QString, Command>& commandRegistry();

// Each cmd_*.cpp registers its command with a static instance of this,
// its help text beside it.
struct RegisterCommand {
    RegisterCommand(const QString& name, const QString& summary, const QString& help, CommandFn fn,
                    AppKind app = AppKind::Gui) {
        commandRegistry()[name] = Command{summary, help, std::move(fn), app};
    }
    // A command whose options are not written down yet.
    RegisterCommand(const QString& name, const QString& summary, CommandFn fn, AppKind app = AppKind::Gui)
        : RegisterCommand(name, summary, QString(), std::move(fn), app) {}
};

}  // namespace lumivex::cli
