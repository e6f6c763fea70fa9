/*
 * Picks the reader for a configuration file by the name found in its path and, for a project ini,
 * goes on to the project selection. It also holds the text clean-up for stored names and ini
 * values.
 */
#include "config/read_cfg.h"

#include "config/read_cfg_detail.h"

namespace lumivex {

using conf_detail::makeError;
using conf_detail::trimBlanks;

QString CleanName(const QString& text) {
    QString s = text;
    s.replace(QChar(u'\0'), QLatin1Char(' '));
    return trimBlanks(s);
}

QString Unquote(const QString& text) {
    // Blanks go before the quotes do, so blanks inside quotes survive: a value of " A " in quotes
    // keeps its blanks.
    QString s = trimBlanks(text);
    s.remove(QLatin1Char('"'));
    return s;
}

Status readConf(ProgramData& pd, const ConfSinks& sinks, const QString& ConfFile) {
    qsizetype at = ConfFile.indexOf(QLatin1String("WELKAN.CFG"), 0, Qt::CaseInsensitive);
    const bool station = at >= 0;
    if (!station) at = ConfFile.indexOf(QLatin1String("ZEK.ini"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return makeError(ConfError::NotRecognised,
                         QStringLiteral("%1: neither WELKAN.CFG nor ZEK.ini").arg(ConfFile), ConfFile);

    if (!station) {
        pd.ConfType = 1;
        pd.ConfFolder = ConfFile.left(at);
        const Status status = ReadIni(pd, sinks, ConfFile);
        QString root = ConfFile;
        // For example "C:\W\ZEK.ini" becomes "C:\W\Data\".
        root.replace(QLatin1String("ZEK.ini"), QLatin1String("Data\\"));
        if (root.size() >= 6 && sinks.projectSelection) sinks.projectSelection->showProjectSelection(root);
        return status;
    }
    return conf_detail::ReadStationConf(pd, sinks, ConfFile, at);
}

}  // namespace lumivex
