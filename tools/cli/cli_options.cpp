/*
 * Turns a command's arguments into a map from option name to value, and holds the output helpers
 * for messages and results. Parsing stops at the first bad argument; number and integer convert a
 * value only when asked and record a failure in the same error text, so a caller must look at ok()
 * again after using them.
 */
#include "cli_options.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "util/machine_number.h"

namespace lumivex::cli {

Options::Options(const QStringList& args, const std::set<QString>& valued, const std::set<QString>& flags) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (!a.startsWith(QLatin1String("--"))) {
            fail(QStringLiteral("unexpected argument '%1'").arg(a));
            return;
        }
        const QString name = a.mid(2);
        if (flags.count(name)) {
            // Stored with an empty value, just so that has() finds the flag.
            m_values[name] = QString();
        } else if (valued.count(name)) {
            if (i + 1 >= args.size()) {
                fail(QStringLiteral("option --%1 needs a value").arg(name));
                return;
            }
            // The next argument is taken whatever it looks like, so "--ymin -5" works. A repeated
            // option keeps its last value.
            m_values[name] = args[++i];
        } else {
            fail(QStringLiteral("unknown option --%1").arg(name));
            return;
        }
    }
}

QString Options::value(const QString& name, const QString& fallback) const {
    auto it = m_values.find(name);
    return it == m_values.end() ? fallback : it->second;
}

// An empty result means either that the option is absent, which is no error, or that its text is
// no number, which sets the error; ok() tells the two apart.
std::optional<double> Options::number(const QString& name) {
    if (!has(name)) return std::nullopt;
    // "." as decimal point under every locale, as a script writes it.
    const std::optional<double> v = machineNumber(value(name));
    if (!v) fail(QStringLiteral("option --%1: '%2' is no number").arg(name, value(name)));
    return v;
}

std::optional<int> Options::integer(const QString& name) {
    if (!has(name)) return std::nullopt;
    bool ok = false;
    const int v = value(name).toInt(&ok);
    if (!ok) {
        fail(QStringLiteral("option --%1: '%2' is no whole number").arg(name, value(name)));
        return std::nullopt;
    }
    return v;
}

bool checkOutputPath(const QString& option, const QString& path) {
    const QFileInfo file(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (file.isDir()) {
        printError(QStringLiteral("--%1 %2: is a folder, not a file").arg(option, shown));
        return false;
    }
    // Going through the absolute path makes a bare name such as "out.pdf" check the current
    // folder.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir()) {
        printError(QStringLiteral("--%1 %2: the folder %3 does not exist")
                       .arg(option, shown, QDir::toNativeSeparators(folder.filePath())));
        return false;
    }
    return true;
}

void printError(const QString& message) {
    std::fprintf(stderr, "lumivex-cli: %s\n", message.toUtf8().constData());
}

void printOut(const QString& text) {
    const QByteArray b = text.toUtf8();
    printOut(std::string_view(b.constData(), static_cast<size_t>(b.size())));
}

void printOut(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    // Flushed at once, so the output is passed on before the command does anything further.
    std::fflush(stdout);
}

}  // namespace lumivex::cli
