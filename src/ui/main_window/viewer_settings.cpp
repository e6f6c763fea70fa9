#include "ui/main_window/viewer_settings.h"

#include <QSettings>
#include <QUrl>

#include "data/display_precision.h"

namespace lumivex {

namespace {
QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Lumivex"),
                     QStringLiteral("lumivex"));
}
}  // namespace

bool storedReadAcrossYears() {
    return settings().value(QStringLiteral("Ansicht/UeberJahresgrenzen"), false).toBool();
}

void storeReadAcrossYears(bool on) {
    settings().setValue(QStringLiteral("Ansicht/UeberJahresgrenzen"), on);
}

namespace {
// One key per folder and channel; the folder is percent-encoded, as "/" and
// "\\" would split the key into groups.
QString decimalsKey(const QString& configFolder, int chan) {
    return QStringLiteral("Nachkommastellen/") + QString::fromLatin1(QUrl::toPercentEncoding(configFolder)) +
           QLatin1Char('_') + QString::number(chan);
}
}  // namespace

int storedDecimals(const QString& configFolder, int chan) {
    bool ok = false;
    const int d = settings().value(decimalsKey(configFolder, chan)).toInt(&ok);
    return ok && d >= 0 && d <= kMostDecimals ? d : kAutomaticDecimals;
}

void storeDecimals(const QString& configFolder, int chan, int decimals) {
    if (decimals >= 0 && decimals <= kMostDecimals)
        settings().setValue(decimalsKey(configFolder, chan), decimals);
    else
        settings().remove(decimalsKey(configFolder, chan));
}

QString storedLastFolder(const QString& kind) {
    return settings().value(QStringLiteral("Ordner/") + kind).toString();
}

void storeLastFolder(const QString& kind, const QString& folder) {
    settings().setValue(QStringLiteral("Ordner/") + kind, folder);
}

std::optional<int> storedChannelColumnWidth() {
    bool ok = false;
    const int w = settings().value(QStringLiteral("Ansicht/Kanalspalte")).toInt(&ok);
    return ok && w > 0 ? std::optional<int>(w) : std::nullopt;
}

void storeChannelColumnWidth(int width) {
    settings().setValue(QStringLiteral("Ansicht/Kanalspalte"), width);
}

}  // namespace lumivex
