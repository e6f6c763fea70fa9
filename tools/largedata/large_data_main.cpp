// lumivex-largedata <folder> [--years N] [--last-year YYYY] [--station-year YYYY] [--wide]
//
// Writes a large data set for load and memory measurements (scripts/large-data.sh):
//   <folder>/Projekt/ZEK.ini              a project with 15 channels (means, a sum,
//                                         a wind direction weighted by channel 4),
//                                         DATAFOLDER=Messwerte
//   <folder>/Projekt/Messwerte/           Kanal01..15 for each of the N years up to
//                                         the last year (default 10 years, 2015..2024):
//                                         every minute of every year
//   <folder>/Station/WELKAN.CFG           a station with all 34 channels active
//                                         (4-byte values, 12 with --wide)
//   <folder>/Station/yyyymmdd.KMH         every day of the station year (default the
//                                         last year), one record per minute
// Values are a pure function of (channel, minute): daily and seasonal cycles,
// a gap (stored 0) of a few hours every 20 days, a rare invalid 99999900.
// Exit 0, or 1 with one line on stderr naming the file that failed.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "util/day_number.h"

namespace {

constexpr int kChannels = 15;
constexpr int kStationChannels = 34;
constexpr int kStationConfSize = 6545;
constexpr double kPi = 3.14159265358979323846;

// A repeatable pseudo-random number in [0, 1) of (channel, minute).
double noise(uint64_t chan, uint64_t minute) {
    uint64_t x = chan * 0x9E3779B97F4A7C15ULL ^ (minute + 0x632BE59BD9B4E019ULL);
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDULL;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ULL;
    x ^= x >> 33;
    return static_cast<double>(x >> 11) * (1.0 / 9007199254740992.0);
}

// Value of channel chan at minute m of the year (day number t).
double valueOf(int chan, int64_t m, int64_t absoluteMinute) {
    const double dayPhase = static_cast<double>(m % 1440) / 1440.0;
    const double yearPhase = static_cast<double>(m) / 525600.0;
    const double n = noise(static_cast<uint64_t>(chan), static_cast<uint64_t>(absoluteMinute));
    // A gap of four hours every 20 days, and a rare invalid value.
    if ((m / 1440) % 20 == 7 && m % 1440 < 240) return 0.0;
    if (n > 0.99995) return 99999900.0;
    const double daily = std::sin(2 * kPi * (dayPhase - 0.25));
    const double seasonal = -std::cos(2 * kPi * yearPhase);
    switch (chan) {
        case 4:  // wind speed, m/s
        case 5:
            return std::max(0.1, 3.0 + 2.0 * daily + 3.0 * n);
        case 8:  // wind direction, degrees 1..360 (0 would be no value)
            return 1.0 + std::fmod(200.0 + 90.0 * daily + 120.0 * n, 359.0);
        case 9:  // rain, mm per minute: mostly measured zeros
            return n > 0.97 ? 0.1 * n : 1e-300;
        default:
            return 10.0 * chan + 8.0 * seasonal + 4.0 * daily + n;
    }
}

bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

template <typename T>
void put(QByteArray& b, qsizetype offset, T v) {
    std::memcpy(b.data() + offset, &v, sizeof v);
}

QString writeProject(const QString& folder, int firstYear, int lastYear) {
    const QString project = folder + QStringLiteral("/Projekt");
    if (!QDir().mkpath(project + QStringLiteral("/Messwerte"))) return project;
    QByteArray ini =
        "PROJEKTNAME=Langzeitmessung\r\nSTANDORT=Messfeld\r\nGERAETNUMMER=LZ-10\r\nDATAFOLDER=Messwerte\r\n"
        "WINDFAKTOR=0.85\r\nSTAUBFAKTOR=1.12\r\n";
    ini += QStringLiteral("ZEITVON=01.01.%1 00:00\r\nZEITBIS=31.12.%2 23:59\r\n")
               .arg(firstYear)
               .arg(lastYear)
               .toLatin1();
    for (int c = 1; c <= kChannels; ++c) {
        const int mode = c == 9 ? 0 : c == 8 ? 36 : 1;
        const int speed = c == 8 ? 4 : 0;
        ini += QStringLiteral("CHAN%1|Kanal %1|E%1|0|0|1|60|0|100|%2|%3|1|K%1\r\n")
                   .arg(c)
                   .arg(mode)
                   .arg(speed)
                   .toLatin1();
    }
    ini += "RICHTUNGREIN=8,Nord\r\nRICHTUNGRAUS=8,Sued\r\nKGW1|15|25\r\n";
    if (!writeAll(project + QStringLiteral("/ZEK.ini"), ini)) return project + QStringLiteral("/ZEK.ini");

    // One task per channel; each year file is built in memory and written at once.
    std::vector<QString> failed(kChannels + 1);
    std::vector<std::thread> workers;
    const unsigned threads = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    for (unsigned w = 0; w < threads; ++w) {
        workers.emplace_back([&, w] {
            for (int c = 1 + static_cast<int>(w); c <= kChannels; c += static_cast<int>(threads)) {
                for (int y = firstYear; y <= lastYear; ++y) {
                    const int64_t minutes = static_cast<int64_t>(lumivex::daysInYear(y)) * 1440;
                    QByteArray bytes(1024 + 8 * minutes, '\0');
                    std::memset(bytes.data(), ' ', 1024);
                    const int64_t base =
                        (lumivex::dayNumberOf(y, 1, 1) - lumivex::dayNumberOf(firstYear, 1, 1)) * 1440;
                    for (int64_t m = 0; m < minutes; ++m) put(bytes, 1024 + 8 * m, valueOf(c, m, base + m));
                    const QString path =
                        project +
                        QStringLiteral("/Messwerte/Kanal%1_%2.chn").arg(c, 2, 10, QLatin1Char('0')).arg(y);
                    if (!writeAll(path, bytes)) {
                        failed[static_cast<size_t>(c)] = path;
                        return;
                    }
                }
            }
        });
    }
    for (auto& t : workers) t.join();
    for (const QString& f : failed)
        if (!f.isEmpty()) return f;
    return {};
}

QString writeStation(const QString& folder, int year, bool wide) {
    const QString station = folder + QStringLiteral("/Station");
    if (!QDir().mkpath(station)) return station;
    QByteArray conf(kStationConfSize, '\0');
    const QByteArray name = "Langzeitstation";
    std::memcpy(conf.data() + 128 + 10, name.constData(), static_cast<size_t>(name.size()));
    conf[128 + 297] = wide ? 1 : 0;
    for (int i = 0; i < kStationChannels; ++i) {
        const qsizetype o = 2075 + 99 * i;
        conf[o] = 1;
        const QByteArray n =
            QStringLiteral("Kanal %1").arg(i + 1, 2, 10, QLatin1Char('0')).toLatin1().leftJustified(17, ' ');
        std::memcpy(conf.data() + o + 67, n.constData(), 17);
        std::memcpy(conf.data() + o + 84, "m/s    ", 7);
    }
    if (!writeAll(station + QStringLiteral("/WELKAN.CFG"), conf))
        return station + QStringLiteral("/WELKAN.CFG");

    const int w = wide ? 12 : 4;
    const qsizetype record = 9 + kStationChannels * w;
    const int days = lumivex::daysInYear(year);
    int64_t minuteOfYear = 0;
    for (int d = 0; d < days; ++d) {
        const lumivex::CivilDate date =
            lumivex::civilDateOf(static_cast<double>(lumivex::dayNumberOf(year, 1, 1) + d));
        QByteArray bytes(record * 1440, '\0');
        for (int m = 0; m < 1440; ++m, ++minuteOfYear) {
            const qsizetype o = record * m;
            put<int16_t>(bytes, o, static_cast<int16_t>(date.year));
            bytes[o + 2] = static_cast<char>(date.month);
            bytes[o + 3] = static_cast<char>(date.day);
            put<int16_t>(bytes, o + 4, static_cast<int16_t>(m));
            for (int c = 0; c < kStationChannels; ++c)
                put<float>(bytes, o + 6 + c * w,
                           static_cast<float>(valueOf(1 + c % 14, minuteOfYear, minuteOfYear)));
        }
        const QString path = station + QStringLiteral("/%1%2%3.KMH")
                                           .arg(date.year, 4, 10, QLatin1Char('0'))
                                           .arg(date.month, 2, 10, QLatin1Char('0'))
                                           .arg(date.day, 2, 10, QLatin1Char('0'));
        if (!writeAll(path, bytes)) return path;
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    args.removeFirst();
    const char* usage =
        "usage: lumivex-largedata <folder> [--years N] [--last-year YYYY] [--station-year YYYY] [--wide]\n";
    QString folder;
    int years = 10, lastYear = 2024, stationYear = 0;
    bool wide = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto number = [&](int lo, int hi, int& out) {
            bool ok = false;
            out = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            return ok && out >= lo && out <= hi;
        };
        bool ok = true;
        if (a == QLatin1String("--years"))
            ok = number(1, 50, years);
        else if (a == QLatin1String("--last-year"))
            ok = number(1900, 9999, lastYear);
        else if (a == QLatin1String("--station-year"))
            ok = number(1900, 9999, stationYear);
        else if (a == QLatin1String("--wide"))
            wide = true;
        else if (folder.isEmpty() && !a.startsWith(QLatin1String("--")))
            folder = a;
        else
            ok = false;
        if (!ok) {
            std::fputs(usage, stderr);
            return 2;
        }
    }
    if (folder.isEmpty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    if (stationYear == 0) stationYear = lastYear;
    QString failed = writeProject(folder, lastYear - years + 1, lastYear);
    if (failed.isEmpty()) failed = writeStation(folder, stationYear, wide);
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "lumivex-largedata: cannot write %s\n", failed.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
