/*
 * Checks how the settings of a PolarSys are reset, saved, restored and announced to its host. The
 * save tests change fields on one fixture, call WriteProperties and look at the keys in the store;
 * the restore tests hand a store to ReadProperties and compare the outcome, often as a Persisted
 * record. Saves start from InitProperties, because a setting equal to its default produces no key
 * and a stray value would add one. The last suite calls the public setters instead and inspects
 * the notices the host recorded.
 */
#include "diagram/polar_sys_persist.h"

#include <gtest/gtest.h>
#include <QSettings>
#include <QTemporaryDir>
#include <functional>

#include "diagram/polar_sys.h"
#include "polar_test_host.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

using testing_support::RecordingHost;

// The persisted settings as one comparable record.
struct Persisted {
    // persisted() and kDefaults fill this struct by position, so a field moved here must be moved
    // in both. The defaulted operator== compares the doubles exactly, which is what makes a lossy
    // round trip fail.
    int RadRaster, LongRaster;
    bool Enabled;
    int Bogenmass;
    double AngelOffset;
    int DiagTyp;
    double Y1Low, Y1High, Y2Low, Y2High, XLow, XHigh;
    int D1, D2, Xaxe, Y1axe, Y2axe, BgCol;
    bool operator==(const Persisted&) const = default;
};

// Enabled comes through its accessor because the tests switch it on the host. The rest is read
// from stored(), so AngelOffset is compared in the radians it is kept in, whatever Bogenmass says.
Persisted persisted(const PolarSys& s) {
    const PolarSysProperties& p = s.stored();
    return {p.RadRaster, p.LongRaster, s.Enabled(), p.Bogenmass, p.AngelOffset, p.DiagTyp,
            p.Y1Low,     p.Y1High,     p.Y2Low,     p.Y2High,    p.XLow,        p.XHigh,
            p.D1,        p.D2,         p.Xaxe,      p.Y1axe,     p.Y2axe,       p.BgCol};
}

const Persisted kDefaults{12,  10,    true,  0,    -1.5707963267949, 0, 0,    100,      0,
                          100, 37257, 37258, 0xFF, 0xFF0000,         0, 0xFF, 0xFF0000, 0xFFFFFF};

// Keeps the order of entries(), so comparing with a key list tests the sequence as well as the set
// of keys.
std::vector<QString> keysOf(const MemoryPropertyStore& store) {
    std::vector<QString> keys;
    for (const auto& e : store.entries()) keys.push_back(e.first);
    return keys;
}

struct Fixture {
    // sys must stay last: it is built from data and the address of host, and members are destroyed
    // in reverse order, so both outlive it.
    DiagData data;
    RecordingHost host;
    PolarSys sys{data, &host};
};

TEST(PolarSysPersistence, InitialisingSetsDefaultsCountersAndTableWithoutNotifying) {
    Fixture f;
    // Settings, counters and table are made dirty first, so that a reset which skips one of them
    // shows up. AchseText is not part of Persisted and gets its own check below.
    f.sys.stored() = PolarSysProperties{};
    f.sys.stored().RadRaster = 3;
    f.sys.stored().BgCol = 0x123456;
    f.sys.stored().AchseText = "5;x";
    f.sys.state().mListCount = 7;
    f.sys.state().mDataCount = 4;
    f.data.resize(5);
    f.data.at(1, 3) = 9;

    InitProperties(f.sys);

    EXPECT_EQ(persisted(f.sys), kDefaults);
    EXPECT_TRUE(f.sys.AchseText().isEmpty());
    EXPECT_EQ(f.sys.mListIndex(), -1);
    EXPECT_EQ(f.sys.mListCount(), 0);
    EXPECT_EQ(f.sys.mDataIndex(), -1);
    EXPECT_EQ(f.sys.mDataCount(), 0);
    EXPECT_EQ(f.data.columns(), 1u);
    EXPECT_EQ(f.data.at(1, 0), 0.0);
    // The host hears of the default white exactly once, while notices and repaints stay empty: a
    // reset must not look like a change that needs saving.
    EXPECT_EQ(f.host.backgrounds, std::vector<int>{0xFFFFFF});
    EXPECT_TRUE(f.host.notices.empty());
    EXPECT_EQ(f.host.repaints, 0);
}

TEST(PolarSysPersistence, SavingDefaultsWritesNoKey) {
    Fixture f;
    InitProperties(f.sys);
    f.sys.stored().Y1High = 100.0;  // equal by value to the default 100
    MemoryPropertyStore store;
    WriteProperties(f.sys, store);
    EXPECT_TRUE(store.entries().empty());
}

TEST(PolarSysPersistence, EveryKeyIsWrittenInOrderAndRestoredExactly) {
    Fixture f;
    InitProperties(f.sys);
    PolarSysProperties& p = f.sys.stored();
    // The values set here all differ from kDefaults. One that matched, say RadRaster 12, would
    // lose its key and break the comparison with PersistedPropertyKeys().
    p.RadRaster = 16;
    p.LongRaster = 4;
    f.host.enabled = false;
    p.Bogenmass = 1;
    p.AngelOffset = 0.1 + 0.2;  // a double that decimal text must keep exactly
    p.DiagTyp = 1;
    p.Y1Low = -5.25;
    p.Y1High = 1e-7;
    p.Y2Low = -1;
    p.Y2High = -1;
    p.XLow = 45366.5;
    p.XHigh = 45367.000694444445;
    p.D1 = 1;
    p.D2 = 2;
    p.Xaxe = 3;
    p.Y1axe = 4;
    p.Y2axe = 5;
    p.BgCol = 0xC0C0C0;
    MemoryPropertyStore store;
    WriteProperties(f.sys, store);
    EXPECT_EQ(keysOf(store), PersistedPropertyKeys());

    Fixture g;
    InitProperties(g.sys);
    // InitProperties has already reported the default 0xFFFFFF; clearing it leaves the 0xC0C0C0
    // from ReadProperties as the single entry expected.
    g.host.backgrounds.clear();
    ReadProperties(g.sys, store);
    EXPECT_EQ(persisted(g.sys), persisted(f.sys));
    EXPECT_EQ(g.host.backgrounds, std::vector<int>{0xC0C0C0})
        << "restored BgCol is the background before any paint";
    EXPECT_TRUE(g.host.notices.empty());
    EXPECT_EQ(g.host.repaints, 0);
}

// One changed setting writes exactly its key.
struct SingleChange {
    const char* name;
    // Takes the host as well, because the "disabled" row flips the host's flag.
    std::function<void(PolarSys&, RecordingHost&)> change;
    const char* key;
};
// GoogleTest finds this overload by argument-dependent lookup, so it has to live in the namespace
// of SingleChange.
void PrintTo(const SingleChange& row, std::ostream* os) {
    *os << row.name;
}

class PolarSysSingleSave : public ::testing::TestWithParam<SingleChange> {};

TEST_P(PolarSysSingleSave, WritesOnlyTheChangedKey) {
    Fixture f;
    InitProperties(f.sys);
    GetParam().change(f.sys, f.host);
    MemoryPropertyStore store;
    WriteProperties(f.sys, store);
    EXPECT_EQ(keysOf(store), std::vector<QString>{GetParam().key});
}

// The generator at the end turns row names into test names, so they must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, PolarSysSingleSave,
    ::testing::Values(SingleChange{"disabled", [](PolarSys&, RecordingHost& h) { h.enabled = false; },
                                   "Enabled"},
                      // 0 degrees is 0 radians, which differs from the default -pi/2.
                      SingleChange{"angle_zero_degrees",
                                   [](PolarSys& s, RecordingHost&) {
                                       // Bogenmass 1 makes setAngelOffset take degrees. It then
                                       // goes back to its default 0; left at 1 it would write a
                                       // second key and fail the test.
                                       s.stored().Bogenmass = 1;
                                       s.setAngelOffset(0);
                                       s.stored().Bogenmass = 0;
                                   },
                                   "AngelOffset"},
                      SingleChange{"x_high_fraction",
                                   [](PolarSys& s, RecordingHost&) { s.stored().XHigh = 37258.5; }, "XHigh"},
                      SingleChange{"white_to_black_background",
                                   [](PolarSys& s, RecordingHost&) { s.stored().BgCol = 0; }, "BgCol"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolarSysPersistence, AngleIsSavedInRadiansWhateverTheUnit) {
    Fixture f;
    InitProperties(f.sys);
    f.sys.setBogenmass(1);
    f.sys.setAngelOffset(0);
    MemoryPropertyStore store;
    WriteProperties(f.sys, store);
    // An assertion, since the next line dereferences the result, which is empty if the key was not
    // saved.
    ASSERT_TRUE(store.lookup("AngelOffset"));
    EXPECT_EQ(store.lookup("AngelOffset")->toDouble(), 0.0);

    for (int unit : {0, 1, 2}) {
        Fixture g;
        ReadProperties(g.sys, store);
        // The store also brings back Bogenmass 1, so the unit under test has to be set after
        // ReadProperties. Zero is the same angle in each unit, so no conversion is needed to
        // compare.
        g.sys.stored().Bogenmass = unit;
        EXPECT_EQ(g.sys.AngelOffset(), 0.0) << "unit " << unit;
    }
}

TEST(PolarSysPersistence, RestoreTakesValuesAsStoredWithoutRangeTest) {
    MemoryPropertyStore store;
    store.put("LongRaster", 0);
    store.put("RadRaster", -3);
    store.put("Bogenmass", 7);
    store.put("AngelOffset", 90.0);  // radians, not degrees
    Fixture f;
    ReadProperties(f.sys, store);
    EXPECT_EQ(f.sys.LongRaster(), 0);
    EXPECT_EQ(f.sys.RadRaster(), -3);
    EXPECT_EQ(f.sys.Bogenmass(), 7);
    // Read from stored(), because the AngelOffset() accessor depends on Bogenmass, which is 7
    // here.
    EXPECT_EQ(f.sys.stored().AngelOffset, 90.0);
}

TEST(PolarSysPersistence, RestoreFromEmptyStoreGivesDefaultsAndKeepsItemsAndTable) {
    Fixture f;
    f.sys.Clear();
    f.sys.AddItem(3.5, 1.0);
    f.sys.AddData(45000, 5);
    f.sys.stored().RadRaster = 5;
    f.sys.stored().D1 = 7;
    f.host.enabled = false;
    ReadProperties(f.sys, MemoryPropertyStore{});
    EXPECT_EQ(persisted(f.sys), kDefaults);
    // Unlike InitProperties, which sets the counters to 0 and -1, a restore keeps the item and the
    // data point added above. ReadProperties therefore must not reset through it.
    EXPECT_EQ(f.sys.mListCount(), 1);
    EXPECT_EQ(f.sys.mListIndex(), 0);
    EXPECT_EQ(f.sys.mDataCount(), 1);
    EXPECT_EQ(f.sys.mSpeed(), std::vector<double>{3.5});
    EXPECT_EQ(f.data.at(0, 0), 45000.0);
}

TEST(PolarSysPersistence, DamagedValuesFallBackToTheirDefaults) {
    MemoryPropertyStore store;
    store.put("RadRaster", QString("zwölf"));
    store.put("Y1High", QString("viel"));
    store.put("Enabled", QString("vielleicht"));
    Fixture f;
    ReadProperties(f.sys, store);
    // The fallback is per key: one value that cannot be converted does not stop the others from
    // being handled.
    EXPECT_EQ(f.sys.RadRaster(), 12);
    EXPECT_EQ(f.sys.Y1High(), 100.0);
    EXPECT_TRUE(f.sys.Enabled());
}

TEST(PolarSysPersistence, QSettingsStoreRoundTripsAndForgetsSettingsBackAtDefault) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("window.ini");
    Fixture f;
    InitProperties(f.sys);
    f.sys.stored().AngelOffset = 0.1 + 0.2;
    f.sys.stored().XLow = 45366.000694444445;
    // Zero has to be told apart from a missing key, which would restore 10.
    f.sys.stored().LongRaster = 0;
    f.host.enabled = false;
    {
        // The scope matters: the QSettings destructor writes pending changes, so the object opened
        // next finds them in the file.
        QSettings settings(file, QSettings::IniFormat);
        QSettingsPropertyStore store(settings, "f/KS");
        WriteProperties(f.sys, store);
    }
    Fixture g;
    {
        QSettings settings(file, QSettings::IniFormat);
        ReadProperties(g.sys, QSettingsPropertyStore(settings, "f/KS"));
    }
    EXPECT_EQ(persisted(g.sys), persisted(f.sys));

    // Saved again at the defaults: the next restore must not see the old values.
    InitProperties(f.sys);
    // Still false from above, the flag would keep an Enabled key in the file and the allKeys()
    // check would fail.
    f.host.enabled = true;
    {
        QSettings settings(file, QSettings::IniFormat);
        QSettingsPropertyStore store(settings, "f/KS");
        WriteProperties(f.sys, store);
    }
    Fixture h;
    {
        QSettings settings(file, QSettings::IniFormat);
        // Skipping settings at their default is not enough: WriteProperties must also remove keys
        // left by the earlier save, or LongRaster 0 would come back on the next restore.
        EXPECT_TRUE(settings.allKeys().isEmpty());
        ReadProperties(h.sys, QSettingsPropertyStore(settings, "f/KS"));
    }
    EXPECT_EQ(persisted(h.sys), kDefaults);
}

// Each persisted setter tells the host, by name, that the stored form needs saving.
struct NotifyCase {
    // Serves twice, as the test name and as the notice expected from the setter.
    const char* name;
    std::function<void(PolarSys&)> set;
};
void PrintTo(const NotifyCase& row, std::ostream* os) {
    *os << row.name;
}

class PolarSysPersistedSetter : public ::testing::TestWithParam<NotifyCase> {};

TEST_P(PolarSysPersistedSetter, NotifiesWithItsName) {
    Fixture f;
    GetParam().set(f.sys);
    // Exactly one notice: neither building the component nor the setter itself may add another.
    EXPECT_EQ(f.host.notices, std::vector<std::string>{GetParam().name});
}

// One row for each of the 18 fields in Persisted, so a new persisted setting needs a row here too.
// The arguments differ from the values in kDefaults.
INSTANTIATE_TEST_SUITE_P(Setters, PolarSysPersistedSetter,
                         ::testing::Values(NotifyCase{"RadRaster", [](PolarSys& s) { s.setRadRaster(8); }},
                                           NotifyCase{"LongRaster", [](PolarSys& s) { s.setLongRaster(5); }},
                                           NotifyCase{"Enabled", [](PolarSys& s) { s.setEnabled(false); }},
                                           NotifyCase{"Bogenmass", [](PolarSys& s) { s.setBogenmass(2); }},
                                           NotifyCase{"AngelOffset",
                                                      [](PolarSys& s) { s.setAngelOffset(1); }},
                                           NotifyCase{"DiagTyp", [](PolarSys& s) { s.setDiagTyp(7); }},
                                           NotifyCase{"Y1Low", [](PolarSys& s) { s.setY1Low(1); }},
                                           NotifyCase{"Y1High", [](PolarSys& s) { s.setY1High(2); }},
                                           NotifyCase{"Y2Low", [](PolarSys& s) { s.setY2Low(3); }},
                                           NotifyCase{"Y2High", [](PolarSys& s) { s.setY2High(4); }},
                                           NotifyCase{"XLow", [](PolarSys& s) { s.setXLow(5); }},
                                           NotifyCase{"XHigh", [](PolarSys& s) { s.setXHigh(6); }},
                                           NotifyCase{"D1", [](PolarSys& s) { s.setD1(1); }},
                                           NotifyCase{"D2", [](PolarSys& s) { s.setD2(1); }},
                                           NotifyCase{"Xaxe", [](PolarSys& s) { s.setXaxe(1); }},
                                           NotifyCase{"Y1axe", [](PolarSys& s) { s.setY1axe(1); }},
                                           NotifyCase{"Y2axe", [](PolarSys& s) { s.setY2axe(1); }},
                                           NotifyCase{"BgCol", [](PolarSys& s) { s.setBgCol(1); }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumivex
