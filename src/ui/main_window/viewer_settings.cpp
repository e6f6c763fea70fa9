#include "ui/main_window/viewer_settings.h"

#include <QSettings>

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
