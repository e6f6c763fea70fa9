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

struct Command {
    QString summary;
    // What `lumivex-cli NAME --help` prints below the summary: the first line
    // is the synopsis after the command name, then one line per option
    // ("  --name VALUE  what it does"). Empty for a command registered
    // without one; its --help then says so and fails.
    QString help;
    CommandFn run;
};

std::map<QString, Command>& commandRegistry();

// Each cmd_*.cpp registers its command with a static instance of this,
// its help text beside it.
struct RegisterCommand {
    RegisterCommand(const QString& name, const QString& summary, const QString& help, CommandFn fn) {
        commandRegistry()[name] = Command{summary, help, std::move(fn)};
    }
    // A command whose options are not written down yet.
    RegisterCommand(const QString& name, const QString& summary, CommandFn fn)
        : RegisterCommand(name, summary, QString(), std::move(fn)) {}
};

}  // namespace lumivex::cli
