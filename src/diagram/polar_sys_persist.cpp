/*
 * Initialises, restores and saves a component's settings through an abstract key-value store.
 * Saving leaves out what equals its default and restoring fills the gap with the same constant, so
 * the constants below are part of the stored format: changing one changes what an absent key means
 * in stores already written. Restoring and initialising write the stored values directly and pass
 * the background on to the host. Two stores serve the interface, one a list in memory, the other a
 * group inside a QSettings.
 */
#include "diagram/polar_sys_persist.h"

#include <QSettings>
#include <algorithm>
#include <cmath>

#include "diagram/polar_sys.h"
#include "util/diag_data.h"

namespace lumivex {

namespace {

// Defaults of the stored settings (the values a new component starts with).
constexpr int kRadRaster = 12;
constexpr int kLongRaster = 10;
constexpr bool kEnabled = true;
constexpr int kBogenmass = 0;
// Minus a quarter turn in radians, cut to 13 decimals. The save compares exactly, so an offset
// computed as -pi/2 in full double precision counts as different and gets stored.
constexpr double kAngelOffset = -1.5707963267949;
constexpr int kDiagTyp = 0;
constexpr double kY1Low = 0, kY1High = 100, kY2Low = 0, kY2High = 100;
constexpr double kXLow = 37257, kXHigh = 37258;
constexpr int kD1 = 0xFF, kD2 = 0xFF0000, kXaxe = 0, kY1axe = 0xFF, kY2axe = 0xFF0000, kBgCol = 0xFFFFFF;

}  // namespace

// The ok flag tells a stored 0 from a failed conversion, which toInt also returns as 0: text "12"
// gives 12, text "abc" gives the default.
int ReadProperty(const PropertyStore& store, const QString& key, int defaultValue) {
    const std::optional<QVariant> v = store.lookup(key);
    if (!v) return defaultValue;
    bool ok = false;
    const int n = v->toInt(&ok);
    return ok ? n : defaultValue;
}

// Text is parsed with a decimal point whatever the user's locale: "0.5" is read, "0,5" gives the
// default.
double ReadProperty(const PropertyStore& store, const QString& key, double defaultValue) {
    const std::optional<QVariant> v = store.lookup(key);
    if (!v) return defaultValue;
    bool ok = false;
    const double d = v->toDouble(&ok);
    return ok ? d : defaultValue;
}

// Text is handled apart from other types because QVariant's own toBool takes nearly any non-empty
// string for true, which would turn a damaged entry into a set flag.
bool ReadProperty(const PropertyStore& store, const QString& key, bool defaultValue) {
    const std::optional<QVariant> v = store.lookup(key);
    if (!v) return defaultValue;
    // Stores written as text hold "true"/"false"; others a bool or a number.
    if (v->typeId() == QMetaType::QString) {
        const QString s = v->toString().trimmed().toLower();
        if (s == QLatin1String("true")) return true;
        if (s == QLatin1String("false")) return false;
        // Numeric text counts as true unless zero: "-1" and "1" are true, "0" is false, "yes"
        // gives the default.
        bool ok = false;
        const int n = s.toInt(&ok);
        return ok ? n != 0 : defaultValue;
    }
    return v->canConvert<bool>() ? v->toBool() : defaultValue;
}

// A default value calls remove even if the key was never stored, so a store's remove has to accept
// unknown keys.
void WriteProperty(PropertyStore& store, const QString& key, int value, int defaultValue) {
    if (value == defaultValue)
        store.remove(key);
    else
        store.put(key, value);
}

// The comparison has no tolerance: 99.9999999 against a default of 100 is stored.
void WriteProperty(PropertyStore& store, const QString& key, double value, double defaultValue) {
    if (value == defaultValue)
        store.remove(key);
    else
        store.put(key, value);
}

void WriteProperty(PropertyStore& store, const QString& key, bool value, bool defaultValue) {
    if (value == defaultValue)
        store.remove(key);
    else
        store.put(key, value);
}

// The list is built on the first call and lives until the program ends, so the reference stays
// valid. The restore and save functions spell out their keys themselves; a new setting has to be
// added in all three places.
const std::vector<QString>& PersistedPropertyKeys() {
    static const std::vector<QString> keys = {
        "RadRaster", "LongRaster", "Enabled", "Bogenmass", "AngelOffset", "DiagTyp",
        "Y1Low",     "Y1High",     "Y2Low",   "Y2High",    "XLow",        "XHigh",
        "D1",        "D2",         "Xaxe",    "Y1axe",     "Y2axe",       "BgCol"};
    return keys;
}

void InitProperties(PolarSys& sys) {
    PolarSysProperties& p = sys.stored();
    PolarSysState& s = sys.state();
    p.AngelOffset = kAngelOffset;
    p.RadRaster = kRadRaster;
    p.LongRaster = kLongRaster;
    p.Bogenmass = kBogenmass;
    // Each index goes to -1 along with its count of 0, since index 0 would already name a first
    // entry.
    s.mListIndex = -1;
    s.mListCount = 0;
    s.mDataIndex = -1;
    s.mDataCount = 0;
    p.DiagTyp = kDiagTyp;
    sys.diagData().reset();
    p.Y1Low = kY1Low;
    p.Y1High = kY1High;
    p.Y2Low = kY2Low;
    p.Y2High = kY2High;
    p.XLow = kXLow;
    p.XHigh = kXHigh;
    p.D2 = kD2;
    p.Y2axe = kY2axe;
    p.D1 = kD1;
    p.Xaxe = kXaxe;
    p.Y1axe = kY1axe;
    p.BgCol = kBgCol;
    // The host has a background of its own, so it is set beside p.BgCol; without a host only the
    // stored colour changes.
    if (PolarSysHost* host = sys.host()) host->SetBackgroundColor(kBgCol);
    p.AchseText.clear();
}

// The type of each default constant picks the ReadProperty overload, so making a double constant
// an int would also change how the stored value is parsed.
void ReadProperties(PolarSys& sys, const PropertyStore& store) {
    PolarSysProperties& p = sys.stored();
    p.RadRaster = ReadProperty(store, "RadRaster", kRadRaster);
    p.LongRaster = ReadProperty(store, "LongRaster", kLongRaster);
    const bool enabled = ReadProperty(store, "Enabled", kEnabled);
    // Straight to the window state: the setter would notify.
    if (PolarSysHost* host = sys.host())
        host->SetEnabled(enabled);
    else
        sys.setEnabled(enabled);
    p.Bogenmass = ReadProperty(store, "Bogenmass", kBogenmass);
    p.AngelOffset = ReadProperty(store, "AngelOffset", kAngelOffset);
    p.DiagTyp = ReadProperty(store, "DiagTyp", kDiagTyp);
    p.Y1Low = ReadProperty(store, "Y1Low", kY1Low);
    p.Y1High = ReadProperty(store, "Y1High", kY1High);
    p.Y2Low = ReadProperty(store, "Y2Low", kY2Low);
    p.Y2High = ReadProperty(store, "Y2High", kY2High);
    p.XLow = ReadProperty(store, "XLow", kXLow);
    p.XHigh = ReadProperty(store, "XHigh", kXHigh);
    p.D1 = ReadProperty(store, "D1", kD1);
    p.D2 = ReadProperty(store, "D2", kD2);
    p.Xaxe = ReadProperty(store, "Xaxe", kXaxe);
    p.Y1axe = ReadProperty(store, "Y1axe", kY1axe);
    p.Y2axe = ReadProperty(store, "Y2axe", kY2axe);
    p.BgCol = ReadProperty(store, "BgCol", kBgCol);
    // Has to come after BgCol is read, or the host would get the previous colour.
    if (PolarSysHost* host = sys.host()) host->SetBackgroundColor(p.BgCol);
}

// Each key needs the same constant here as in ReadProperties. A RadRaster of 12 leaves no entry,
// and the next restore finds 12 again through kRadRaster.
void WriteProperties(const PolarSys& sys, PropertyStore& store) {
    const PolarSysProperties& p = sys.stored();
    WriteProperty(store, "RadRaster", static_cast<int>(p.RadRaster), kRadRaster);
    WriteProperty(store, "LongRaster", static_cast<int>(p.LongRaster), kLongRaster);
    WriteProperty(store, "Enabled", sys.Enabled(), kEnabled);
    WriteProperty(store, "Bogenmass", static_cast<int>(p.Bogenmass), kBogenmass);
    WriteProperty(store, "AngelOffset", p.AngelOffset, kAngelOffset);
    WriteProperty(store, "DiagTyp", static_cast<int>(p.DiagTyp), kDiagTyp);
    WriteProperty(store, "Y1Low", p.Y1Low, kY1Low);
    WriteProperty(store, "Y1High", p.Y1High, kY1High);
    WriteProperty(store, "Y2Low", p.Y2Low, kY2Low);
    WriteProperty(store, "Y2High", p.Y2High, kY2High);
    WriteProperty(store, "XLow", p.XLow, kXLow);
    WriteProperty(store, "XHigh", p.XHigh, kXHigh);
    WriteProperty(store, "D1", static_cast<int>(p.D1), kD1);
    WriteProperty(store, "D2", static_cast<int>(p.D2), kD2);
    WriteProperty(store, "Xaxe", static_cast<int>(p.Xaxe), kXaxe);
    WriteProperty(store, "Y1axe", static_cast<int>(p.Y1axe), kY1axe);
    WriteProperty(store, "Y2axe", static_cast<int>(p.Y2axe), kY2axe);
    WriteProperty(store, "BgCol", static_cast<int>(p.BgCol), kBgCol);
}

std::optional<QVariant> MemoryPropertyStore::lookup(const QString& key) const {
    for (const auto& [k, v] : m_entries)
        if (k == key) return v;
    return std::nullopt;
}

// Overwriting in place keeps an entry's position and its key unique. A key that was removed and is
// put again goes to the end.
void MemoryPropertyStore::put(const QString& key, const QVariant& value) {
    for (auto& [k, v] : m_entries)
        if (k == key) {
            v = value;
            return;
        }
    m_entries.emplace_back(key, value);
}

void MemoryPropertyStore::remove(const QString& key) {
    std::erase_if(m_entries, [&](const auto& e) { return e.first == key; });
}

QSettingsPropertyStore::QSettingsPropertyStore(QSettings& settings, QString group)
    : m_settings(settings), m_group(std::move(group)) {}

// Group "MainWindow/KS" and key "RadRaster" give "MainWindow/KS/RadRaster"; an empty group puts
// the key at the top level without a leading slash.
QString QSettingsPropertyStore::path(const QString& key) const {
    return m_group.isEmpty() ? key : m_group + QLatin1Char('/') + key;
}

std::optional<QVariant> QSettingsPropertyStore::lookup(const QString& key) const {
    const QString k = path(key);
    // value() returns an invalid QVariant for a missing key, which would pass for a stored value,
    // so presence is asked first.
    if (!m_settings.contains(k)) return std::nullopt;
    return m_settings.value(k);
}

void QSettingsPropertyStore::put(const QString& key, const QVariant& value) {
    m_settings.setValue(path(key), value);
}

// QSettings also removes everything nested below the path, so no key may serve as the group of
// another.
void QSettingsPropertyStore::remove(const QString& key) {
    m_settings.remove(path(key));
}

}  // namespace lumivex
