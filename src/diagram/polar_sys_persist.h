#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

class QSettings;

namespace lumivex {

class PolarSys;

// The host's named-value store for the component's stored settings. Keys are
// the property names ("RadRaster", "AngelOffset", ...); values are ints
// (Long, colours), doubles (Double, Date as a day number) and bools.
class PropertyStore {
public:
    virtual ~PropertyStore() = default;
    // The stored value, or nullopt when the key is missing.
    virtual std::optional<QVariant> lookup(const QString& key) const = 0;
    virtual void put(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
};

// Reads key with its default: a missing key, or a value that cannot be read
// as the default's type (a damaged store), yields the default. No range test
// and no unit conversion.
int ReadProperty(const PropertyStore& store, const QString& key, int defaultValue);
double ReadProperty(const PropertyStore& store, const QString& key, double defaultValue);
bool ReadProperty(const PropertyStore& store, const QString& key, bool defaultValue);
// Writes key unless the value equals its default (compared by value:
// 100.0 equals 100). A value equal to its default removes a key stored by an
// earlier save, so that a persistent store never restores a stale setting.
void WriteProperty(PropertyStore& store, const QString& key, int value, int defaultValue);
void WriteProperty(PropertyStore& store, const QString& key, double value, double defaultValue);
void WriteProperty(PropertyStore& store, const QString& key, bool value, bool defaultValue);

// The component's three persistence moments.
// Initialise a newly placed component: the persisted settings, DiagTyp, the
// counters (indexes -1, counts 0) and AchseText to their defaults, DiagData
// back to one all-zero column, the host's background white. The enabled
// state stays the host's. Nothing notifies, nothing is drawn.
void InitProperties(PolarSys& sys);
// Restore: the eighteen keys, in order, each with its default, straight into
// the stored values (no range test: a stored RadRaster or LongRaster below 1
// is taken as it is and the drawing copes with it; AngelOffset is radians
// whatever Bogenmass says). "Enabled" goes to the enabled state at once and
// the restored BgCol becomes the host's background. Item list, counters and
// DiagData stay untouched; nothing notifies.
void ReadProperties(PolarSys& sys, const PropertyStore& store);
// Save: the eighteen keys in order, only those that differ from their
// defaults ("Enabled" from the component's enabled state, "AngelOffset" in
// radians).
void WriteProperties(const PolarSys& sys, PropertyStore& store);

// The eighteen persisted keys in their order of restore and save.
const std::vector<QString>& PersistedPropertyKeys();

// A store in memory that keeps the order in which keys were first written.
class MemoryPropertyStore : public PropertyStore {
public:
    std::optional<QVariant> lookup(const QString& key) const override;
    void put(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;

    const std::vector<std::pair<QString, QVariant>>& entries() const { return m_entries; }

private:
    std::vector<std::pair<QString, QVariant>> m_entries;
};

// The Qt host's store: the keys of one group of a QSettings (the group names
// the component instance, e.g. "MainWindow/KS"). The settings object is the
// caller's and outlives the store.
class QSettingsPropertyStore : public PropertyStore {
public:
    QSettingsPropertyStore(QSettings& settings, QString group);
    std::optional<QVariant> lookup(const QString& key) const override;
    void put(const QString& key, const QVariant& value) override;
    void remove(const QString& key) override;

private:
    QString path(const QString& key) const;

    QSettings& m_settings;
    QString m_group;
};

}  // namespace lumivex
