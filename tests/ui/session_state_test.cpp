/*
 * Checks how a viewed period and a session survive from one program run to the next, without
 * opening a window. A shown period is first classed as Recent, Preset or Fixed by rememberPeriod,
 * and that result goes through recallPeriod with a later clock to give the period to show. The
 * session itself is turned into key and value pairs and read back through a lookup function, so a
 * QMap can take the place of stored settings. Times are day numbers whose fraction is the time of
 * day, and the clock is a parameter, so results do not depend on the day of the run.
 */
#include "ui/main_window/session_state.h"

#include <gtest/gtest.h>
#include <QMap>
#include <QTemporaryDir>

#include "util/day_number.h"

namespace lumivex {
namespace {

// A period is remembered as the user means it and recalled on a later day.
struct MemoryCase {
    const char* name;
    Period shown;
    int interval;
    PeriodMemory::Kind kind;
    Period nextDay;  // recalled one day later
};
// GoogleTest finds this overload through the namespace of MemoryCase and prints the row's name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const MemoryCase& row, std::ostream* os) {
    *os << row.name;
}
class PeriodMemoryRows : public ::testing::TestWithParam<MemoryCase> {};

const double kFrom = double(dayNumberOf(2025, 1, 1));
// The last argument is minutes after midnight: 23 * 60 + 59 = 1439, so the project ends one minute
// before 01.01.2027.
const double kTo = dayNumberOf(2026, 12, 31, 23 * 60 + 59);
// 18.12.2026 14:03, and the next day at the same time.
const double kNow = dayNumberOf(2026, 12, 18, 14 * 60 + 3);
const double kToday = double(dayNumberOf(2026, 12, 18));

TEST_P(PeriodMemoryRows, RecalledTheNextDay) {
    const MemoryCase& r = GetParam();
    const PeriodMemory m = rememberPeriod(r.shown, kNow, kFrom, kTo, r.interval);
    EXPECT_EQ(m.kind, r.kind);
    // Adding 1 to a day number moves the clock by 24 hours, here to 19.12.2026 14:03, while the
    // project limits and interval stay the same.
    const Period next = recallPeriod(m, kNow + 1, kFrom, kTo, r.interval);
    EXPECT_NEAR(next.start, r.nextDay.start, 1e-9);
    EXPECT_NEAR(next.end, r.nextDay.end, 1e-9);
}

// The December row expects equal periods because 19.12. lies in the same month as 18.12., whereas
// the today row must move on by one day. The project period is snapped outward first, since its
// end at 23:59 is not on the 60 minute grid.
INSTANTIATE_TEST_SUITE_P(
    Periods, PeriodMemoryRows,
    ::testing::Values(
        // The last 7 days at 10 minutes, as the preset gave them: 14:10 is the grid point after now.
        MemoryCase{
            "last_7_days_stay_the_last_7_days", presetPeriod(PeriodPreset::Last7Days, kNow, kFrom, kTo, 10),
            10, PeriodMemory::Kind::Recent, presetPeriod(PeriodPreset::Last7Days, kNow + 1, kFrom, kTo, 10)},
        MemoryCase{"today_stays_today",
                   {kToday, kToday + 1},
                   10,
                   PeriodMemory::Kind::Preset,
                   {kToday + 1, kToday + 2}},
        MemoryCase{"current_month_stays_the_month",
                   {double(dayNumberOf(2026, 12, 1)), double(dayNumberOf(2027, 1, 1))},
                   60,
                   PeriodMemory::Kind::Preset,
                   {double(dayNumberOf(2026, 12, 1)), double(dayNumberOf(2027, 1, 1))}},
        MemoryCase{"project_period_stays_the_project_period", snapOutward({kFrom, kTo}, 60), 60,
                   PeriodMemory::Kind::Preset, snapOutward({kFrom, kTo}, 60)},
        MemoryCase{"a_week_in_march_stays_where_it_was",
                   {double(dayNumberOf(2026, 3, 2)), double(dayNumberOf(2026, 3, 9))},
                   10,
                   PeriodMemory::Kind::Fixed,
                   {double(dayNumberOf(2026, 3, 2)), double(dayNumberOf(2026, 3, 9))}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstLook, LastSevenDaysOfTheDataAtTenMinutes) {
    const Period p = firstLookPeriod(kNow, kFrom, kTo);
    EXPECT_NEAR(p.end, dayNumberOf(2026, 12, 18, 14 * 60 + 10), 1e-9);
    EXPECT_NEAR(p.span(), 7.0, 1e-9);
    // A project that ended before today: its last 7 days.
    const double end = dayNumberOf(2025, 6, 30, 23 * 60 + 59);
    // The project end limits the period, not the clock: 30.06.2025 23:59 rounds up to 01.07. 00:00
    // on the 10 minute grid, and seven days back is 24.06.
    const Period old = firstLookPeriod(kNow, kFrom, end);
    EXPECT_NEAR(old.end, double(dayNumberOf(2025, 7, 1)), 1e-9);
    EXPECT_NEAR(old.start, double(dayNumberOf(2025, 6, 24)), 1e-9);
}

TEST(SessionValues, RoundTripAndDamagedValuesAreNoSession) {
    SessionState s;
    s.database = QStringLiteral("/home/a/Demo/ZEK.ini");
    s.project = QStringLiteral("/home/a/Demo/Data/Nordhafen");
    s.channel = 6;
    s.view = 1;
    s.intervalMinutes = 60;
    s.period.kind = PeriodMemory::Kind::Recent;
    s.period.length = 7;
    s.geometry = QByteArray("\x01\x02geo", 5);
    QMap<QString, QVariant> stored;
    for (const auto& [k, v] : sessionValues(s)) stored[k] = v;
    const auto get = [&stored](const QString& k) { return stored.value(k); };
    const auto back = sessionFromValues(get);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, s);

    EXPECT_FALSE(sessionFromValues([](const QString&) { return QVariant(); }).has_value())
        << "nothing stored";
    // One key is damaged at a time in a fresh copy of the good values, so a refusal can be put
    // down to that key alone. The length gets -1 instead of text, because a number can be readable
    // and still out of range.
    for (const char* key : {"Sitzung/Ansicht", "Sitzung/Zeitraum", "Sitzung/Laenge", "Sitzung/Kanal"}) {
        QMap<QString, QVariant> damaged = stored;
        damaged[QString::fromLatin1(key)] = QStringLiteral("x");
        if (QString::fromLatin1(key) == QLatin1String("Sitzung/Laenge"))
            damaged[QString::fromLatin1(key)] = -1;
        EXPECT_FALSE(sessionFromValues([&damaged](const QString& k) { return damaged.value(k); }).has_value())
            << key;
    }
}

TEST(SessionValues, SameDatabaseComparesTheFiles) {
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("ZEK.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The two spellings differ as strings by the "/./" part, so a plain text comparison would fail
    // here.
    EXPECT_TRUE(sameDatabase(ini, dir.path() + QStringLiteral("/./ZEK.ini")));
    EXPECT_FALSE(sameDatabase(ini, dir.filePath(QStringLiteral("andere/ZEK.ini"))));
    EXPECT_FALSE(sameDatabase(QString(), ini));
}

}  // namespace
}  // namespace lumivex
