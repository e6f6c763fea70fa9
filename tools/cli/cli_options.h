#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <set>
#include <string_view>

namespace lumivex::cli {

// "--name value" and "--flag" options, checked against what the command
// accepts. Errors name the option; the caller prints them and exits with
// kExitUsage.
class Options {
public:
    // valued: options that take a value; flags: options without one.
    Options(const QStringList& args, const std::set<QString>& valued, const std::set<QString>& flags);

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    bool has(const QString& name) const { return m_values.count(name) > 0; }
    QString value(const QString& name, const QString& fallback = {}) const;
    // A number option; sets the error when it is present but no number.
    std::optional<double> number(const QString& name);
    std::optional<int> integer(const QString& name);

    // Sets the error (for a check the command does itself).
    void fail(const QString& message) {
        if (m_error.isEmpty()) m_error = message;
    }

private:
    std::map<QString, QString> m_values;
    QString m_error;
};

// An output file named by --option may be written: its folder exists (the
// command line never creates one) and the path is no folder itself. False
// after one line on stderr naming the path; the caller exits with
// kExitFailure.
bool checkOutputPath(const QString& option, const QString& path);

// Prints "lumivex-cli: <message>" on stderr.
void printError(const QString& message);
// Writes text to stdout in UTF-8.
void printOut(const QString& text);
// Writes bytes (UTF-8 text formatted whole) to stdout in one write.
void printOut(std::string_view bytes);

}  // namespace lumivex::cli
