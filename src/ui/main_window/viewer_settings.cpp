/*
 * Keeps the user's choices as key and value pairs in one ini file, through a short-lived QSettings
 * object opened for each access. Most typed functions go through storedSetting and storeSettings,
 * which also checks that the write succeeded; the decimals functions use the QSettings object
 * directly, as they need to remove keys. Values read back are checked, as the file can hold
 * anything, and an unusable number counts as not stored.
 */
#include "ui/main_window/viewer_settings.h"

#include <QDir>
#include <QSettings>
#include <QUrl>

#include "data/display_precision.h"

#include "config/user_files.h"
#include "ui/widgets/error_report.h"
#include "util/save_failure.h"

namespace lumivex {

namespace {
QSettings settings() {
    // QSettings cannot be copied or moved; returning it works because the object is built directly
    // in the caller's place.
    return QSettings(viewerSettingsFile(), QSettings::IniFormat);
}

// A settings file that cannot be written is said once per run in a box (the
// choices of this run will be lost), and each further time on stderr.
void reportWriteFailure(const QSettings& s) {
    static bool told = false;
    const QString reason = s.status() == QSettings::AccessError
                               ? QStringLiteral("Die Datei oder ihr Ordner darf nicht geschrieben werden.")
                               : QStringLiteral("Die Datei ist beschädigt.");
    if (!told) {
        told = true;
        ShowSaveFailedBox(nullptr, s.fileName(), reason);
    } else {
        ReportToStderr(QStringLiteral("Einstellungen nicht gespeichert"),
                       Error(ErrorDomain::System, int(s.status()), reason, s.fileName()));
    }
}
}  // namespace

QString viewerSettingsFile() {
    return QDir(userConfigFolder()).filePath(QStringLiteral("lumivex.ini"));
}

QVariant storedSetting(const QString& key, const QVariant& fallback) {
    return settings().value(key, fallback);
}

bool storeSettings(const std::vector<std::pair<QString, QVariant>>& values) {
    QSettings s = settings();
    for (const auto& [key, value] : values) s.setValue(key, value);
    // setValue only changes memory. sync writes the file now, so that the status tested next tells
    // about this write.
    s.sync();
    if (s.status() == QSettings::NoError) return true;
    reportWriteFailure(s);
    return false;
}

bool storedReadAcrossYears() {
    return storedSetting(QStringLiteral("Ansicht/UeberJahresgrenzen"), false).toBool();
}

void storeReadAcrossYears(bool on) {
    storeSettings({{QStringLiteral("Ansicht/UeberJahresgrenzen"), on}});
}

namespace {
// One key per folder and channel; the folder is percent-encoded, as "/" and
// "\\" would split the key into groups.
QString decimalsKey(const QString& configFolder, int chan) {
    // Folder "C:\A" and channel 3 give "Nachkommastellen/C%3A%5CA_3". Changing this form would
    // orphan the choices already stored.
    return QStringLiteral("Nachkommastellen/") + QString::fromLatin1(QUrl::toPercentEncoding(configFolder)) +
           QLatin1Char('_') + QString::number(chan);
}
}  // namespace

int storedDecimals(const QString& configFolder, int chan) {
    bool ok = false;
    const int d = settings().value(decimalsKey(configFolder, chan)).toInt(&ok);
    // A missing key or a text that is no number leaves ok false; a number outside 0 ..
    // kMostDecimals is dropped too.
    return ok && d >= 0 && d <= kMostDecimals ? d : kAutomaticDecimals;
}

void storeDecimals(const QString& configFolder, int chan, int decimals) {
    // A value outside the range removes the key, so the next read finds nothing and gives
    // kAutomaticDecimals.
    if (decimals >= 0 && decimals <= kMostDecimals)
        settings().setValue(decimalsKey(configFolder, chan), decimals);
    else
        settings().remove(decimalsKey(configFolder, chan));
}

QString storedLastFolder(const QString& kind) {
    return storedSetting(QStringLiteral("Ordner/") + kind).toString();
}

void storeLastFolder(const QString& kind, const QString& folder) {
    storeSettings({{QStringLiteral("Ordner/") + kind, folder}});
}

QString storedLastDatabase() {
    return storedSetting(QStringLiteral("Datenbank/Zuletzt")).toString();
}

void storeLastDatabase(const QString& iniFile) {
    storeSettings({{QStringLiteral("Datenbank/Zuletzt"), iniFile}});
}

std::optional<int> storedChannelColumnWidth() {
    bool ok = false;
    const int w = storedSetting(QStringLiteral("Ansicht/Kanalspalte")).toInt(&ok);
    // Zero and negative widths count as none stored, like a missing or unreadable entry.
    return ok && w > 0 ? std::optional<int>(w) : std::nullopt;
}

void storeChannelColumnWidth(int width) {
    storeSettings({{QStringLiteral("Ansicht/Kanalspalte"), width}});
}

}  // namespace lumivex
