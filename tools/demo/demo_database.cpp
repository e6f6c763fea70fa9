/*
 * Writes a made-up measurement database: project folders with ini files and yearly channel files,
 * and a station folder with a configuration and day files. valueOf computes a value from the
 * project, the kind and the absolute minute, with hashed noise in place of a running random
 * generator, so a minute can be computed again at any time and in any order. storedValue lays gaps
 * and invalid markers over it for the yearly files, while kmhRecords calls valueOf directly.
 * writeDemoDatabase runs the steps, and demoDatabaseIsCurrent compares the ini that is written
 * last.
 */
#include "demo_database.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <thread>
#include <vector>

#include "config/program_data.h"
#include "data/channel_file.h"
#include "util/cp1252.h"
#include "util/day_number.h"

namespace lumivex::demo {

namespace {

// Fixed, so that two runs for the same day give the same values. Another seed changes the noise,
// the gaps and the markers throughout.
constexpr uint64_t kSeed = 0x4C756D6976657821ull;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The SplitMix64 step. It relies on unsigned arithmetic wrapping around, and inputs that differ by
// one give unrelated results, which lets plain minute numbers serve as input.
uint64_t mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Uniform in [0, 1), a pure function of its inputs.
double uniform(uint64_t a, uint64_t b, uint64_t c) {
    // The nested calls make the order of a, b and c count. The shift keeps the upper 53 bits, as
    // many as a double holds exactly, so the product with 2^-53 stays below 1.
    return static_cast<double>(mix(kSeed ^ mix(a ^ mix(b ^ mix(c)))) >> 11) * 0x1.0p-53;
}

// Roughly normal noise with mean 0 and deviation 1.
double noise(uint64_t a, uint64_t b, uint64_t c) {
    // Three uniform draws sum to a mean of 1.5 with deviation 0.5, hence the subtraction and the
    // factor 2; the result stays within -3 and 3. The offsets are multiples of 2^32 and keep the
    // three draws apart as long as c is below 2^32.
    return (uniform(a, b, c) + uniform(a, b, c + 0x100000000ull) + uniform(a, b, c + 0x200000000ull) - 1.5) *
           2.0;
}

// Selects the formula in valueOf. WindLoad and DustCorrected have none there; writeYearFile
// computes them from other channels.
enum class Kind {
    Temperature,
    Humidity,
    Pressure,
    Speed,
    Gust,
    WindLoad,
    Dust,
    Direction,
    Rain,
    Radiation,
    FineDust,
    Noise,
    SoilTemp,
    Battery,
    DustCorrected
};

// The number goes into the file header and, for source channels, into the draws for short gaps and
// invalid markers; the kind alone selects the curve.
struct DemoChannel {
    int number;
    Kind kind;
};

// The id enters the noise and gap draws, so two projects differ at the same minute. The factors
// must equal WINDFAKTOR and STAUBFAKTOR in the project's ini, or the stored derived channels would
// not match what the ini says.
struct Project {
    uint64_t id;
    double windFactor;
    double dustFactor;
};

// Smooth wind speed of an absolute minute (m/s, >= 0): daily cycle, weather
// systems over days, noise.
double windSpeed(const Project& p, int64_t minute, double dayCycle) {
    const double days = static_cast<double>(minute) / 1440.0;
    // Two waves of 4.3 and 1.7 days swing the wind by up to 3.3 m/s either way. The id shifts the
    // phase of the longer one, so the projects do not share their windy days.
    const double weather = 2.2 * std::sin(kTwoPi * days / 4.3 + p.id) + 1.1 * std::sin(kTwoPi * days / 1.7);
    const double v = 3.4 + weather + 1.3 * dayCycle + 0.6 * noise(p.id, 4, static_cast<uint64_t>(minute));
    // The sum can fall below zero; that and anything under 0.05 becomes a calm of exactly 0, which
    // the Gust branch tests for.
    return v < 0.05 ? 0.0 : v;
}

// dayOfYear counts from 1 and dayCycle runs from -1 to 1. The second argument of each noise or
// uniform call is a stream number of its own; reusing one would make two quantities wobble
// together.
double valueOf(const Project& p, Kind kind, int64_t minute, int dayOfYear, double dayCycle) {
    const double season = -std::cos(kTwoPi * (dayOfYear - 15) / 365.25);  // -1 mid January, +1 mid July
    const uint64_t m = static_cast<uint64_t>(minute);
    const double days = static_cast<double>(minute) / 1440.0;
    switch (kind) {
        case Kind::Temperature:
            // Without noise, mid July at 14:00 gives 9 + 9.5 + 4 = 22.5, and mid January at 02:00
            // gives 9 - 9.5 - 4 = -4.5.
            return 9.0 + 9.5 * season + 4.0 * dayCycle + 0.3 * noise(p.id, 1, m);
        case Kind::Humidity:
            return std::clamp(72.0 - 14.0 * dayCycle - 5.0 * season + 3.0 * noise(p.id, 2, m), 15.0, 100.0);
        case Kind::Pressure:
            return 1013.0 + 8.0 * std::sin(kTwoPi * days / 6.1) + 0.2 * noise(p.id, 3, m);
        case Kind::Speed:
            return windSpeed(p, minute, dayCycle);
        case Kind::Gust: {
            // The same call as for Speed with the same noise, so the gust belongs to that minute's
            // wind. The factor lies between 1.25 and 1.40, so a gust is never below the wind
            // speed.
            const double v = windSpeed(p, minute, dayCycle);
            return v == 0.0 ? 0.0 : v * (1.25 + 0.15 * uniform(p.id, 5, m));
        }
        case Kind::WindLoad:
        case Kind::DustCorrected:
            return 0.0;  // derived from the stored sources in writeYearFile
        case Kind::Dust: {
            // Only the positive half of the 9.7-day wave counts: about five days with up to 35
            // extra, then about five without.
            const double episode = std::max(0.0, std::sin(kTwoPi * days / 9.7)) * 35.0;
            double v = 18.0 + episode + 6.0 * dayCycle + 4.0 * noise(p.id, 7, m);
            // The night low and strong negative noise can bring the sum down to about 0; the floor
            // keeps a plausible reading.
            return std::max(v, 1.0);
        }
        case Kind::Direction: {
            double d = 240.0 + 70.0 * std::sin(kTwoPi * days / 5.3) + 25.0 * std::sin(kTwoPi * days) +
                       12.0 * noise(p.id, 8, m);
            // Brings the angle into 0 up to 360: 371 becomes 11. fmod keeps the sign of its input,
            // so a negative remainder needs a full turn added.
            d = std::fmod(d, 360.0);
            if (d < 0) d += 360.0;
            return d;
        }
        case Kind::Rain: {
            // Showers: a few hours now and then, otherwise a measured zero.
            const uint64_t hour = m / 60;
            // The first draw picks 12 % of the six-hour windows, the second 60 % of the hours
            // inside them. Minutes in such an hour get 0.0 to 0.4 in steps of 0.1.
            if (uniform(p.id, 9, hour / 6) < 0.12 && uniform(p.id, 10, hour) < 0.6)
                return std::round(uniform(p.id, 11, m) * 4.0) * 0.1;
            return 0.0;
        }
        case Kind::Radiation:
            // At night dayCycle is negative and the floor cuts the value to 0. The peak without
            // noise is 750 in mid July and 90 in mid January.
            return std::max(0.0, (420.0 + 330.0 * season) * dayCycle + 15.0 * noise(p.id, 12, m));
        case Kind::FineDust:
            // Built on the Dust value of the same minute, so both curves rise and fall together;
            // the noise on top has its own stream.
            return std::max(
                0.5, 0.55 * valueOf(p, Kind::Dust, minute, dayOfYear, dayCycle) + 2.0 * noise(p.id, 13, m));
        case Kind::Noise:
            // Only the positive half of the daily cycle adds to the level, so the nights stay flat
            // around 48.
            return 48.0 + 9.0 * std::max(0.0, dayCycle) + 3.0 * noise(p.id, 14, m);
        case Kind::SoilTemp:
            // Peaks at day 220, about three weeks after the air temperature, and has no noise.
            return 9.5 + 7.0 * std::cos(kTwoPi * (dayOfYear - 220) / 365.25) + 0.4 * dayCycle;
        case Kind::Battery:
            return 12.6 + 0.6 * dayCycle + 0.05 * noise(p.id, 16, m);
    }
    return 0.0;
}

// Minutes of the year that hold no measurement (stored 0): a long outage in
// each year and short gaps now and then.
bool inGap(const Project& p, int channel, int year, int minuteOfYear) {
    const int day = minuteOfYear / 1440;
    // Gives a zero-based day from 40 to 239; a draw of 0.5 means days 140, 141 and 142. The
    // channel is not part of the draw, so the outage hits the project's channels together.
    const int outageStart = 40 + static_cast<int>(uniform(p.id, 20, static_cast<uint64_t>(year)) * 200.0);
    if (day >= outageStart && day < outageStart + 3) return true;
    // Blocks of three hours. A leap year has 366 * 8 = 2928 of them, fewer than 4096, so the year
    // offset below keeps the blocks of different years apart. One block in a hundred holds a gap.
    const uint64_t block = static_cast<uint64_t>(minuteOfYear / 180);
    if (uniform(p.id, 21 + static_cast<uint64_t>(channel), block + static_cast<uint64_t>(year) * 4096) <
        0.01) {
        // The start is at most 149 and the length at most 29, so the gap ends inside its block of
        // 180 minutes. Two draws of 0.5 give start 75 and length 15, the minutes 75 to 89.
        const int startInBlock = static_cast<int>(uniform(p.id, 22, block) * 150.0);
        const int length = 1 + static_cast<int>(uniform(p.id, 23, block) * 29.0);
        const int inBlock = minuteOfYear % 180;
        return inBlock >= startInBlock && inBlock < startInBlock + length;
    }
    return false;
}

// The value stored for a source channel at minute mi of the year: 0 in
// gaps, now and then the invalid marker, 1e-300 for a measured zero.
double storedValue(const Project& p, int channel, Kind kind, int year, int64_t firstMinute, int mi,
                   const std::vector<double>& dayCycle) {
    // Comes before the marker draw, so a gap holds nothing but zeros.
    if (inGap(p, channel, year, mi)) return 0.0;
    const uint64_t m = static_cast<uint64_t>(firstMinute + mi);
    // About one minute in 5000, or roughly 105 in a full year.
    if (uniform(p.id, 30 + static_cast<uint64_t>(channel), m) < 0.0002) return 99999900.0;
    const double v =
        valueOf(p, kind, firstMinute + mi, mi / 1440 + 1, dayCycle[static_cast<size_t>(mi % 1440)]);
    // A stored 0 already means that nothing was measured, so a calm or a dry minute needs a tiny
    // value other than 0.
    return v == 0.0 ? 1e-300 : v;
}

// Writes one yearly file with one write: header, then minutes 0..count-1.
// The derived channels hold what the correction computes from the stored
// sources with the project's factor: 6 = 5 x 4 x wind, 15 = 7 x dust, 0 where
// a source is 0.
QString writeYearFile(const QString& path, const Project& p, const DemoChannel& ch, int year, int count,
                      const std::vector<double>& dayCycle) {
    // Minutes are counted absolutely, not from the start of the year, so the slow waves run on
    // across New Year without a jump.
    const int64_t firstMinute = static_cast<int64_t>(dayNumberOf(year, 1, 1)) * 1440;
    // Sized for the whole file and filled with zeros, so the header bytes behind the text stay 0.
    // The header text must be shorter than kChannelHeaderSize. A leap year takes 527040 * 8 =
    // 4216320 bytes behind the header.
    QByteArray bytes(static_cast<qsizetype>(kChannelHeaderSize + 8 * static_cast<int64_t>(count)), '\0');
    const QByteArray header =
        QStringLiteral("Lumivex Demo Kanal %1 Jahr %2").arg(ch.number).arg(year).toLatin1();
    std::memcpy(bytes.data(), header.constData(), static_cast<size_t>(header.size()));
    char* dst = bytes.data() + kChannelHeaderSize;
    for (int mi = 0; mi < count; ++mi) {
        double v;
        if (ch.kind == Kind::WindLoad) {
            // The sources are computed again instead of read from their files. storedValue gives
            // the same result for the same arguments, gaps included, so the derived file does not
            // depend on which file is written first.
            const double v4 = storedValue(p, 4, Kind::Speed, year, firstMinute, mi, dayCycle);
            const double v5 = storedValue(p, 5, Kind::Gust, year, firstMinute, mi, dayCycle);
            v = v4 == 0.0 || v5 == 0.0 ? 0.0 : v5 * v4 * p.windFactor;
        } else if (ch.kind == Kind::DustCorrected) {
            const double v7 = storedValue(p, 7, Kind::Dust, year, firstMinute, mi, dayCycle);
            v = v7 == 0.0 ? 0.0 : v7 * p.dustFactor;
        } else {
            v = storedValue(p, ch.number, ch.kind, year, firstMinute, mi, dayCycle);
        }
        // Little-endian on any host. The position alone tells the minute: minute 1440, the start
        // of 2 January, lies 11520 bytes behind the header.
        qToLittleEndian<double>(v, dst + 8 * static_cast<int64_t>(mi));
    }
    QFile f(path);
    // A file that cannot be opened or is written short returns its path; an empty string means
    // success. writeText follows the same convention, and check in writeDemoDatabase relies on it.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return path;
    return {};
}

QString writeText(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return path;
    return {};
}

QString chanLine(int n, const QString& name, const QString& unit, int agg, int speed,
                 const QString& shortName) {
    // CHANn|Name|Unit|3..8 (not read)|AggMode|SpeedChan|11 (not read)|ShortName
    return QStringLiteral("CHAN%1|%2|%3|0|0|1|60|0|100|%4|%5|1|%6\r\n")
        .arg(n)
        .arg(name, unit)
        .arg(agg)
        .arg(speed)
        .arg(shortName);
}

QString virtLine(int n, const QString& name, const QString& unit, int agg, const QString& shortName) {
    // VIRTn|Name|2 (formula, not read)|Unit|4..7|AggMode|9|ShortName
    return QStringLiteral("VIRT%1|%2|K%3*F|%4|0|1|0|100|%5|0|%6\r\n")
        .arg(n)
        .arg(name)
        .arg(n)
        .arg(unit)
        .arg(agg)
        .arg(shortName);
}

QString periodLines(int prevYear, int curYear) {
    // The period runs to the end of the current year, although that year's files stop after today.
    return QStringLiteral("ZEITVON=01.01.%1 00:00\r\nZEITBIS=31.12.%2 23:59\r\n").arg(prevYear).arg(curYear);
}

// Station configuration: 6545 bytes, active channels spread over the 34
// positions, names padded with NUL bytes (one with blanks), one umlaut.
QByteArray stationConf() {
    QByteArray rec(kStationConfSize, '\0');
    // Fills exactly width bytes: shorter text is padded and longer text is cut. Windows-1252 has
    // one byte per character, so an umlaut does not shift the fields behind it.
    auto put = [&rec](int offset, int width, const QString& text, char pad) {
        const std::string bytes = encodeCp1252(text);
        for (int i = 0; i < width; ++i)
            rec[offset + i] = i < static_cast<int>(bytes.size()) ? bytes[static_cast<size_t>(i)] : pad;
    };
    put(0, 128, QStringLiteral("WELKAN Konfiguration"), ' ');
    put(128 + 10, 33, QStringLiteral("Messstation Nordhafen"), '\0');
    rec[128 + 297] = 0;  // 4-byte values
    struct Ch {
        int index;
        const char16_t* name;
        const char16_t* unit;
        char pad;
    };
    // The order of these rows is the order of the values in a KMH record, so kmhRecords and
    // kStationChannels must change along with them.
    const Ch channels[] = {{0, u"Windgeschw.", u"m/s", '\0'},   {3, u"Windrichtung", u"Grad", '\0'},
                           {4, u"Temperatur", u"°C", ' '},      {9, u"Lärmpegel", u"dB(A)", '\0'},
                           {17, u"Staub PM10", u"µg/m³", '\0'}, {33, u"Druck", u"hPa", '\0'}};
    for (const Ch& c : channels) {
        // Each position takes 99 bytes: the active byte first, the name at 67 and the unit at 84.
        // The last one, index 33, starts at 5342 and ends at 5441, inside the record.
        const int base = 2075 + c.index * 99;
        rec[base] = 1;
        put(base + 67, 17, QString::fromUtf16(c.name), c.pad);
        put(base + 84, 7, QString::fromUtf16(c.unit), '\0');
    }
    return rec;
}

constexpr int kStationChannels = 6;

// The database ini: no channels; a comment names the day the data runs up to.
QByteArray databaseIni(const QDate& today) {
    // demoDatabaseIsCurrent compares this text byte for byte, so a change of wording makes
    // databases written before it count as outdated.
    return QByteArrayLiteral(
               "[Projektdatenbank]\r\n; Die Projekte liegen im Ordner Data.\r\n; Demodaten bis ") +
           today.toString(Qt::ISODate).toLatin1() + QByteArrayLiteral("\r\n");
}

QByteArray kmhRecords(const QDate& day, int fromMinute, int toMinute) {
    // 33 bytes a record: year 2, month 1, day 1, minute 2, six floats 24 and 3 closing bytes.
    // toMinute is not included, so 0 to 720 and 720 to 1440 meet without overlap.
    const int len = 9 + kStationChannels * 4;
    QByteArray bytes(len * (toMinute - fromMinute), '\0');
    // An id of its own gives the station other noise than the two projects. The factors are unused
    // here, because no derived kind is asked for.
    const Project station{77, 1, 1};
    const int64_t dayStart = dayNumberOf(day.year(), day.month(), day.day()) * 1440;
    for (int mi = fromMinute; mi < toMinute; ++mi) {
        char* r = bytes.data() + static_cast<int64_t>(len) * (mi - fromMinute);
        qToLittleEndian<qint16>(static_cast<qint16>(day.year()), r);
        r[2] = static_cast<char>(day.month());
        r[3] = static_cast<char>(day.day());
        qToLittleEndian<qint16>(static_cast<qint16>(mi), r + 4);
        // The same daily curve as the dayCycle table in writeDemoDatabase: lowest at 02:00,
        // highest at 14:00.
        const double cycle = -std::cos(kTwoPi * (mi - 120) / 1440.0);
        const int64_t m = dayStart + mi;
        const int doy = day.dayOfYear();
        // Taken straight from valueOf, so the station has no gaps and a calm stays a plain 0. Only
        // the dust column gets the invalid marker, in about one minute in a thousand.
        const float values[kStationChannels] = {
            static_cast<float>(valueOf(station, Kind::Speed, m, doy, cycle)),
            static_cast<float>(valueOf(station, Kind::Direction, m, doy, cycle)),
            static_cast<float>(valueOf(station, Kind::Temperature, m, doy, cycle)),
            static_cast<float>(valueOf(station, Kind::Noise, m, doy, cycle)),
            uniform(5, 5, static_cast<uint64_t>(m)) < 0.001
                ? 99999900.0f
                : static_cast<float>(valueOf(station, Kind::Dust, m, doy, cycle)),
            static_cast<float>(valueOf(station, Kind::Pressure, m, doy, cycle))};
        for (int k = 0; k < kStationChannels; ++k) qToLittleEndian<float>(values[k], r + 6 + 4 * k);
        // the 3 closing bytes stay 0
    }
    return bytes;
}

}  // namespace

QString writeDemoDatabase(const QString& folder, const QDate& today) {
    QDir root(folder);
    // mkpath also succeeds for folders that already exist, so the database can be written over an
    // earlier one.
    if (!root.mkpath(QStringLiteral("Data/Nordhafen/Messwerte")) ||
        !root.mkpath(QStringLiteral("Data/Suedpark")) || !root.mkpath(QStringLiteral("Data/Archiv")) ||
        !root.mkpath(QStringLiteral("Data/Vorlage")) || !root.mkpath(QStringLiteral("Station")))
        return folder;
    const int cur = today.year();
    const int prev = cur - 1;
    QString failed;
    auto check = [&failed](const QString& r) {
        // Keeps the first path that failed; later failures do not replace it.
        if (failed.isEmpty() && !r.isEmpty()) failed = r;
    };

    check(writeText(root.filePath(QStringLiteral("faktoren.cfg")), "Korrekturfaktoren freigegeben\r\n"));
    check(writeText(root.filePath(QStringLiteral("Data/Archiv/liesmich.txt")),
                    "Abgeschlossene Messungen, ohne Projektdatei.\r\n"));

    // Nordhafen: UTF-8 text, every channel kind.
    QString ini;
    ini += QStringLiteral("; Messprojekt Nordhafen\r\n");
    ini += QStringLiteral(
        "PROJEKTNAME=\"Luftmessung Nordhafen\"\r\nSTANDORT=Hafenstraße 12\r\nGERAETNUMMER=MS-0417\r\n");
    // Must name the folder that the Nordhafen jobs below write to.
    ini += QStringLiteral("DATAFOLDER=Data\\Nordhafen\\Messwerte\r\n");
    ini += periodLines(prev, cur);
    ini += chanLine(1, QStringLiteral("Lufttemperatur"), QStringLiteral("°C"), 1, 0, QStringLiteral("Temp"));
    ini += chanLine(2, QStringLiteral("Relative Feuchte"), QStringLiteral("%"), 1, 0, QStringLiteral("rF"));
    ini += chanLine(3, QStringLiteral("Luftdruck"), QStringLiteral("hPa"), 1, 0, QStringLiteral("Druck"));
    ini +=
        chanLine(4, QStringLiteral("Windgeschwindigkeit"), QStringLiteral("m/s"), 1, 0, QStringLiteral("WG"));
    ini += chanLine(5, QStringLiteral("Windgeschwindigkeit Böe"), QStringLiteral("m/s"), 1, 0,
                    QStringLiteral("WB"));
    ini +=
        virtLine(6, QStringLiteral("Windlast korrigiert"), QStringLiteral("m²/s²"), 1, QStringLiteral("WLk"));
    ini += chanLine(7, QStringLiteral("Staub PM10"), QStringLiteral("µg/m³"), 1, 0, QStringLiteral("PM10"));
    ini += chanLine(8, QStringLiteral("Windrichtung"), QStringLiteral("Grad"), 36, 4, QStringLiteral("WR"));
    ini += QStringLiteral("RICHTUNGREIN=8,Seeseite\r\nRICHTUNGRAUS=8,Landseite\r\n");
    ini += chanLine(9, QStringLiteral("Niederschlag"), QStringLiteral("mm"), 0, 0, QStringLiteral("NS"));
    ini +=
        chanLine(10, QStringLiteral("Globalstrahlung"), QStringLiteral("W/m²"), 1, 0, QStringLiteral("GS"));
    ini +=
        chanLine(11, QStringLiteral("Staub PM2,5"), QStringLiteral("µg/m³"), 1, 0, QStringLiteral("PM2,5"));
    ini += chanLine(12, QStringLiteral("Schallpegel"), QStringLiteral("dB(A)"), 1, 0, QStringLiteral("LAeq"));
    ini +=
        chanLine(13, QStringLiteral("Bodentemperatur"), QStringLiteral("°C"), 1, 0, QStringLiteral("TBoden"));
    ini +=
        chanLine(14, QStringLiteral("Batteriespannung"), QStringLiteral("V"), 1, 0, QString());  // not listed
    ini += virtLine(15, QStringLiteral("Staub PM10 korrigiert"), QStringLiteral("µg/m³"), 1,
                    QStringLiteral("PM10k"));
    ini += QStringLiteral("KGW4|10|15\r\nKGW7|50.5|40.5\r\nKGW11|25|20\r\nKGW12|65|55\r\nKGW15|50|40\r\n");
    // The same factors as in nordhafen below, which the derived channel files are computed with.
    ini += QStringLiteral("WINDFAKTOR=0.85\r\nSTAUBFAKTOR=1.12\r\n");
    check(writeText(root.filePath(QStringLiteral("Data/Nordhafen/ZEK.ini")), ini.toUtf8()));

    // Suedpark: Windows-1252 text, no DATAFOLDER (files beside the ini).
    QString ini2;
    ini2 += QStringLiteral(
        "PROJEKTNAME=Staubmessung Südpark\r\nSTANDORT=Parkweg 3, Südtor\r\nGERAETNUMMER=MS-0522\r\n");
    ini2 += periodLines(prev, cur);
    ini2 += chanLine(1, QStringLiteral("Lufttemperatur"), QStringLiteral("°C"), 1, 0, QStringLiteral("Temp"));
    ini2 +=
        chanLine(4, QStringLiteral("Windgeschwindigkeit"), QStringLiteral("m/s"), 1, 0, QStringLiteral("WG"));
    ini2 += chanLine(5, QStringLiteral("Windgeschwindigkeit Böe"), QStringLiteral("m/s"), 1, 0,
                     QStringLiteral("WB"));
    ini2 +=
        virtLine(6, QStringLiteral("Windlast korrigiert"), QStringLiteral("m²/s²"), 1, QStringLiteral("WLk"));
    ini2 += chanLine(7, QStringLiteral("Staub PM10"), QStringLiteral("µg/m³"), 1, 0, QStringLiteral("PM10"));
    ini2 += chanLine(8, QStringLiteral("Windrichtung"), QStringLiteral("Grad"), 36, 4, QStringLiteral("WR"));
    ini2 += QStringLiteral("RICHTUNGREIN=8,Stadt\r\nRICHTUNGRAUS=8,Park\r\n");
    ini2 += chanLine(9, QStringLiteral("Niederschlag"), QStringLiteral("mm"), 0, 0, QStringLiteral("NS"));
    ini2 += virtLine(15, QStringLiteral("Staub PM10 korrigiert"), QStringLiteral("µg/m³"), 1,
                     QStringLiteral("PM10k"));
    ini2 += QStringLiteral("KGW7|50|40\r\nKGW15|50|40\r\nWINDFAKTOR=1.05\r\nSTAUBFAKTOR=0.97\r\n");
    check(writeText(root.filePath(QStringLiteral("Data/Suedpark/ZEK.ini")),
                    QByteArray::fromStdString(encodeCp1252(ini2))));

    // Vorlage: channels, but no PROJEKTNAME, so no project.
    check(writeText(
        root.filePath(QStringLiteral("Data/Vorlage/ZEK.ini")),
        (QStringLiteral("; Vorlage für neue Projekte\r\nSTANDORT=\r\n") +
         chanLine(1, QStringLiteral("Lufttemperatur"), QStringLiteral("°C"), 1, 0, QStringLiteral("Temp")) +
         chanLine(4, QStringLiteral("Windgeschwindigkeit"), QStringLiteral("m/s"), 1, 0,
                  QStringLiteral("WG")))
            .toUtf8()));

    // Yearly channel files. Daily cycle: -1 at 02:00, +1 at 14:00.
    std::vector<double> dayCycle(1440);
    for (int mi = 0; mi < 1440; ++mi)
        dayCycle[static_cast<size_t>(mi)] = -std::cos(kTwoPi * (mi - 120) / 1440.0);
    // The index is the channel number; entry 0 is only a filler, as channels start at 1.
    // writeYearFile names channels 4, 5 and 7 as sources directly, so Speed, Gust and Dust must
    // keep these places.
    const Kind kinds[16] = {Kind::Temperature, Kind::Temperature, Kind::Humidity,  Kind::Pressure,
                            Kind::Speed,       Kind::Gust,        Kind::WindLoad,  Kind::Dust,
                            Kind::Direction,   Kind::Rain,        Kind::Radiation, Kind::FineDust,
                            Kind::Noise,       Kind::SoilTemp,    Kind::Battery,   Kind::DustCorrected};
    const Project nordhafen{1, 0.85, 1.12};
    const Project suedpark{2, 1.05, 0.97};
    // Today counts as a full day: on 1 February the files hold 32 * 1440 = 46080 minutes.
    const int curCount = today.dayOfYear() * 1440;  // the current year's files end after today
    // Holds a pointer to a project on this function's stack, which is valid because the threads
    // are joined before the function returns.
    struct Job {
        QString path;
        const Project* project;
        DemoChannel channel;
        int year;
        int count;
    };
    std::vector<Job> jobs;
    for (int year : {prev, cur}) {
        const int count = year == cur ? curCount : daysInYear(year) * 1440;
        for (int n = 1; n <= 15; ++n)
            jobs.push_back(
                {root.filePath(QStringLiteral("Data/Nordhafen/Messwerte/") + ChannelFileName(n, year)),
                 &nordhafen,
                 {n, kinds[n]},
                 year,
                 count});
        // The channels that the Suedpark ini lists; a number added in one place needs the other.
        for (int n : {1, 4, 5, 6, 7, 8, 9, 15})
            jobs.push_back({root.filePath(QStringLiteral("Data/Suedpark/") + ChannelFileName(n, year)),
                            &suedpark,
                            {n, kinds[n]},
                            year,
                            count});
    }
    // The files are independent and their values pure functions of the
    // minute: a few threads keep the build step short, the output the same.
    std::vector<QString> results(jobs.size());
    std::atomic<size_t> nextJob{0};
    auto worker = [&] {
        // The atomic increment hands each index to one worker, and each result has its own slot,
        // so no lock is needed. At the end every worker draws one index beyond the list and stops.
        for (size_t j = nextJob++; j < jobs.size(); j = nextJob++)
            results[j] = writeYearFile(jobs[j].path, *jobs[j].project, jobs[j].channel, jobs[j].year,
                                       jobs[j].count, dayCycle);
    };
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into 1.
    const unsigned threadCount = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread works too: with a count of 4, three threads are
    // started.
    for (unsigned i = 1; i < threadCount; ++i) threads.emplace_back(worker);
    worker();
    // Must come before the results are read and before the locals captured by the worker go away.
    for (std::thread& t : threads) t.join();
    // Goes by job order, so which failure is reported does not depend on the timing of the
    // threads.
    for (const QString& r : results) check(r);

    // Station: the 30 days up to today; ten days ago split in two files, the
    // afternoon under the plain name, the morning under the later name.
    check(writeText(root.filePath(QStringLiteral("Station/WELKAN.CFG")), stationConf()));
    // Day files of an earlier writing go first: a day split there but whole
    // here would otherwise hold its morning twice.
    QDir station(root.filePath(QStringLiteral("Station")));
    for (const QString& name :
         station.entryList({QStringLiteral("*.KMH")}, QDir::Files | QDir::CaseSensitive))
        station.remove(name);
    for (int back = 29; back >= 0; --back) {
        const QDate day = today.addDays(-back);
        const QString base =
            root.filePath(QStringLiteral("Station/") + day.toString(QStringLiteral("yyyyMMdd")));
        if (back == 10) {
            check(writeText(base + QStringLiteral(".KMH"), kmhRecords(day, 720, 1440)));
            check(writeText(base + QStringLiteral("b.KMH"), kmhRecords(day, 0, 720)));
        } else {
            check(writeText(base + QStringLiteral(".KMH"), kmhRecords(day, 0, 1440)));
        }
    }
    // The database ini last: it names the day the data runs up to, so a
    // database cut short by a failure is never taken for a current one.
    check(writeText(root.filePath(QStringLiteral("ZEK.ini")), databaseIni(today)));
    return failed;
}

bool demoDatabaseIsCurrent(const QString& folder, const QDate& today, const QDateTime& writerTime) {
    QFile f(QDir(folder).filePath(QStringLiteral("ZEK.ini")));
    // A missing or unreadable ini counts as not current.
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The day alone is not enough: an ini older than writerTime also counts as outdated, even when
    // it names today.
    return f.readAll() == databaseIni(today) && QFileInfo(f).lastModified() >= writerTime;
}

}  // namespace lumivex::demo
