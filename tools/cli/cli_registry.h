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
    CommandFn run;
    AppKind app = AppKind::Gui;
};

std::map<QString, Command>& commandRegistry();

// Each cmd_*.cpp registers its command with a static instance of this.
struct RegisterCommand {
    RegisterCommand(const QString& name, const QString& summary, CommandFn fn, AppKind app = AppKind::Gui) {
        commandRegistry()[name] = Command{summary, std::move(fn), app};
    }
};

}  // namespace lumivex::cli
