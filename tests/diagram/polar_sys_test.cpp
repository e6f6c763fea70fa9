/*
 * Exercises the PolarSys component through its public interface: stored properties, list items,
 * data rows, angle units, error numbers and drawing. The fixture joins a component to a DiagData
 * and to a host whose picture records drawing calls. A test changes the component, then compares
 * its getters and raw counters, the data rows, the host's notices and counters, or the recorded
 * calls. Because host counters and the call log accumulate, a test resets them after its
 * preparation, so that what remains belongs to the step under test. Table-driven suites cover
 * units, grid counts, setters, index errors and diagram types.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "diagram/diagram_error.h"
#include "diagram/polar_sys.h"
#include "drawing/recording_surface.h"
#include "polar_test_host.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

// Records what the component asks of its window; the picture is a recorder.
class Host : public testing_support::RecordingHost {
public:
    // The body runs after pb has been constructed, so the base class pointer refers to a finished
    // recorder. Its size of 400 x 300 is also what drewLineDiagram expects in its box coordinates.
    Host() { picture = &pb; }
    RecordingSurface pb{400, 300};
};

class PolarSysTest : public ::testing::Test {
protected:
    // Order matters: ks takes a reference to data and a pointer to host, so both stand before it,
    // are constructed first and are destroyed after it.
    DiagData data;
    Host host;
    PolarSys ks{data, &host};
    void SetUp() override {
        // A fresh component has empty arrays and index 0. Clear brings it to the working state
        // with one zero item, one zero row and both indices at -1, from which the fixture's tests
        // start.
        ks.Clear();
        // Clear itself requests a repaint; without this reset the counts checked in the tests
        // would be one too high.
        host.repaints = 0;
    }
};

// Runs f and hands back a copy of the DiagramError it throws, so that a test can check number and
// description. An exception of another type passes through to GoogleTest.
template <typename F>
DiagramError raised(F&& f) {
    try {
        f();
    } catch (const DiagramError& e) {
        return e;
    }
    // ADD_FAILURE does not leave the function, so a value must still be returned. Number 0 also
    // differs from the error numbers the callers compare with.
    ADD_FAILURE() << "no error raised";
    return DiagramError(0, "");
}

TEST(PolarSysCreation, ValuesAtCreation) {
    // Uses its own component instead of the fixture, because the fixture's SetUp calls Clear and
    // would hide the state right after construction.
    DiagData data;
    PolarSys ks(data);
    EXPECT_FALSE(ks.showMittel());
    EXPECT_EQ(ks.DiagTyp(), 0);
    EXPECT_EQ(ks.Bogenmass(), 0);
    // Minus a quarter turn. The unit is 0 here, so the getter shows the stored radians without
    // conversion.
    EXPECT_DOUBLE_EQ(ks.AngelOffset(), -1.5707963267949);
    EXPECT_EQ(ks.LongRaster(), 10);
    EXPECT_EQ(ks.RadRaster(), 12);
    EXPECT_EQ(ks.Y1Low(), 0);
    EXPECT_EQ(ks.Y1High(), 100);
    EXPECT_EQ(ks.Y2Low(), 0);
    EXPECT_EQ(ks.Y2High(), 100);
    EXPECT_EQ(ks.XLow(), 37257);
    EXPECT_EQ(ks.XHigh(), 37258);
    EXPECT_EQ(ks.D1(), 0xFF);
    EXPECT_EQ(ks.D2(), 0xFF0000);
    EXPECT_EQ(ks.Xaxe(), 0);
    EXPECT_EQ(ks.Y1axe(), 0xFF);
    EXPECT_EQ(ks.Y2axe(), 0xFF0000);
    EXPECT_EQ(ks.BgCol(), 0xFFFFFF);
    EXPECT_TRUE(ks.Enabled());
    EXPECT_EQ(ks.ListCount(), 0);
    EXPECT_EQ(ks.Xcenter(), nullptr);
    // A restored component: counters 0, arrays empty, DiagData untouched.
    EXPECT_TRUE(ks.mSpeed().empty());
    // Both indices are 0 here although the arrays are empty; after Clear they are -1.
    EXPECT_EQ(ks.ListIndex(), 0);
    EXPECT_EQ(ks.mDataIndex(), 0);
}

TEST_F(PolarSysTest, ClearLeavesOneEmptyItemAndOneZeroRow) {
    ks.AddItem(2, 45);
    ks.AddData(45000.5, 3, 4);
    ks.AddData(45000.6, 5);
    // The AddItem calls above have already raised the counter, so it goes back to 0 to let the
    // single repaint of Clear be counted.
    host.repaints = 0;
    ks.Clear();
    EXPECT_EQ(ks.ListCount(), 0);
    EXPECT_EQ(ks.ListIndex(), -1);
    // The arrays keep one zero element while ListCount is 0, so the count and the array size
    // differ by one in this state.
    EXPECT_EQ(ks.mSpeed(), std::vector<double>{0});
    EXPECT_EQ(ks.mDirection(), std::vector<double>{0});
    ASSERT_EQ(data.columns(), 1u);
    EXPECT_EQ(data.at(0, 0), 0);
    EXPECT_EQ(data.at(1, 0), 0);
    EXPECT_EQ(data.at(2, 0), 0);
    EXPECT_EQ(ks.mDataCount(), 0);
    EXPECT_EQ(ks.mDataIndex(), -1);
    EXPECT_EQ(host.repaints, 1);

    // The first item after Clear fills that waiting element instead of growing the array: index 0,
    // count 1.
    ks.AddItem(3.5);
    EXPECT_EQ(ks.ListCount(), 1);
    EXPECT_EQ(ks.ListIndex(), 0);
    EXPECT_EQ(ks.speed(0), 3.5);
    EXPECT_EQ(ks.Direction(0), 0);
    EXPECT_EQ(host.repaints, 2);  // AddItem refreshes
}

TEST_F(PolarSysTest, AddItemAppendsAndOverwrites) {
    ks.setBogenmass(1);
    ks.AddItem(1, 90);
    // No direction is given, so the new item gets 0; the overwrite of index 1 below must still
    // find this 0.
    ks.AddItem(2);
    ks.AddItem(3, 180);
    EXPECT_EQ(ks.ListCount(), 3);
    EXPECT_EQ(ks.mSpeed().size(), 3u);
    EXPECT_EQ(ks.mDirection().size(), 3u);
    ks.AddItem(7, std::nullopt, 1);  // overwrite the speed, keep the direction
    EXPECT_EQ(ks.ListCount(), 3);
    // Overwriting moves the list index to the item written, here from 2 back to 1, and leaves the
    // count at 3.
    EXPECT_EQ(ks.ListIndex(), 1);
    EXPECT_EQ(ks.speed(1), 7);
    EXPECT_EQ(ks.mDirection()[1], 0);
    ks.AddItem(8, 45, 0);
    // Directions are stored in radians whatever the unit: 45 degrees become about 0.785398.
    EXPECT_DOUBLE_EQ(ks.mDirection()[0], 45 * 0.0174532925199433);
}

// One angle given in a unit, with the radians it must be stored as. The expected values are
// written as products with the literal factors, so that they can be compared exactly.
struct UnitCase {
    const char* name;
    int bogenmass;
    double value;
    double radians;  // stored
};
// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const UnitCase& row, std::ostream* os) {
    *os << row.name;
}

class AngleUnits : public PolarSysTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(AngleUnits, DirectionAndAngelOffsetConvertByTheLiteralFactors) {
    const UnitCase& c = GetParam();
    ks.AddItem(1);
    ks.setBogenmass(c.bogenmass);
    ks.setDirection(0, c.value);
    // The stored value must match to the last bit, while the reading below goes through a second
    // conversion that may round and so gets a tolerance.
    EXPECT_EQ(ks.mDirection()[0], c.radians);
    EXPECT_NEAR(ks.Direction(0), c.value, 1e-12);
    ks.setAngelOffset(c.value);
    EXPECT_EQ(ks.stored().AngelOffset, c.radians);
    EXPECT_NEAR(ks.AngelOffset(), c.value, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Units, AngleUnits,
                         ::testing::Values(UnitCase{"radians_unchanged", 0, 0.3, 0.3},
                                           UnitCase{"degrees_90", 1, 90, 90 * 0.0174532925199433},
                                           UnitCase{"gon_100", 2, 100, 100 * 0.015707963267949},
                                           UnitCase{"degrees_negative", 1, -45, -45 * 0.0174532925199433}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolarSysTest, NinetyDegreesReadsBackAsRadiansAfterSwitchingTheUnit) {
    ks.AddItem(1);
    ks.setBogenmass(1);
    ks.setDirection(0, 90);
    EXPECT_NEAR(ks.mDirection()[0], 1.570796326794897, 1e-15);
    EXPECT_NEAR(ks.Direction(0), 90, 1e-12);
    ks.setBogenmass(0);
    // Changing the unit does not touch the stored angle. In unit 0 the getter returns it as it is,
    // hence the exact comparison with about 1.570796 after 90 was set in degrees.
    EXPECT_EQ(ks.Direction(0), ks.mDirection()[0]);
}

TEST_F(PolarSysTest, UnknownUnitReadsZeroAndStoresNothing) {
    ks.AddItem(1, 0.5);
    // 3 is not one of the units 0, 1 and 2. The setter accepts it, and the conversions then have
    // no factor to use.
    ks.setBogenmass(3);
    EXPECT_EQ(ks.Direction(0), 0);
    ks.setDirection(0, 1.2);
    // With an unknown unit the call still writes the speed, here 2 over 1, but leaves the
    // direction at the 0.5 stored while the unit was 0.
    ks.AddItem(2, 1.2, 0);
    EXPECT_EQ(ks.mDirection()[0], 0.5);
    EXPECT_EQ(ks.speed(0), 2);
    EXPECT_EQ(ks.AngelOffset(), 0);
    // setBogenmass has left a notice of its own, which would otherwise stand before the one
    // expected below.
    host.notices.clear();
    host.pictureChanges = 0;
    ks.setAngelOffset(1.0);
    // Read from the stored properties, because the getter answers 0 in this unit and could not
    // show that the initial offset survived.
    EXPECT_EQ(ks.stored().AngelOffset, -1.5707963267949);
    EXPECT_EQ(host.notices, std::vector<std::string>{"AngelOffset"});
    EXPECT_EQ(host.pictureChanges, 1);  // still repaints at once
}

TEST_F(PolarSysTest, AngelOffsetRepaintsAtOnce) {
    ks.setDiagTyp(1);
    ks.setBogenmass(1);
    // With an empty log, the ellipses found below can come only from the drawing that
    // setAngelOffset starts.
    host.pb.clearLog();
    ks.setAngelOffset(90);
    EXPECT_NEAR(ks.stored().AngelOffset, 1.570796326794897, 1e-15);
    EXPECT_EQ(host.pictureChanges, 1);
    EXPECT_FALSE(host.pb.callsNamed("DeviceEllipse").empty());
    EXPECT_EQ(host.repaints, 0);  // drawn directly, not requested
}

// A rejected grid count; radRaster selects which of the two properties the test works on.
struct RasterCase {
    const char* name;
    bool radRaster;
    int value;
};
void PrintTo(const RasterCase& row, std::ostream* os) {
    *os << row.name;
}

class GridCount : public PolarSysTest, public ::testing::WithParamInterface<RasterCase> {};

TEST_P(GridCount, BelowOneIsRejectedAndChangesNothing) {
    const RasterCase& c = GetParam();
    // The two lambdas let one test body serve both properties; the conditional picks the setter
    // here and the matching getter below.
    auto set = [&](int v) { c.radRaster ? ks.setRadRaster(v) : ks.setLongRaster(v); };
    auto get = [&] { return c.radRaster ? ks.RadRaster() : ks.LongRaster(); };
    const int before = get();
    const DiagramError e = raised([&] { set(c.value); });
    EXPECT_EQ(e.number(), -2147217060);
    EXPECT_EQ(e.description(), QString::fromUtf8("Ungültiger Eigenschaftswert"));
    EXPECT_EQ(get(), before);
    // A rejected value must leave no trace outside either: no notice and no repaint request.
    EXPECT_TRUE(host.notices.empty());
    EXPECT_EQ(host.repaints, 0);
    set(1);
    // 1 is the smallest accepted count. The same setter now stores, notifies and requests one
    // repaint, which shows that the zeros above were not just a silent host.
    EXPECT_EQ(get(), 1);
    EXPECT_EQ(host.notices, std::vector<std::string>{c.radRaster ? "RadRaster" : "LongRaster"});
    EXPECT_EQ(host.repaints, 1);
}

INSTANTIATE_TEST_SUITE_P(Values, GridCount,
                         ::testing::Values(RasterCase{"long_zero", false, 0},
                                           RasterCase{"long_negative", false, -3},
                                           RasterCase{"rad_zero", true, 0},
                                           RasterCase{"rad_most_negative", true, INT32_MIN}),
                         [](const auto& info) { return std::string(info.param.name); });

// A setter call and the notice it must cause. std::function lets rows hold lambdas for setters
// with different argument types.
struct SetterCase {
    const char* name;
    std::function<void(PolarSys&)> set;
    const char* notice;  // null: no notice
};
void PrintTo(const SetterCase& row, std::ostream* os) {
    *os << row.name;
}

class SetterNotice : public PolarSysTest, public ::testing::WithParamInterface<SetterCase> {};

// Comparing the whole list also catches a notice sent twice or a second one for another property.
TEST_P(SetterNotice, NotifiesExactlyThePropertiesMarkedSo) {
    GetParam().set(ks);
    if (GetParam().notice)
        EXPECT_EQ(host.notices, std::vector<std::string>{GetParam().notice});
    else
        EXPECT_TRUE(host.notices.empty());
    // The setters in this table neither request a repaint nor draw. AngelOffset and the two grid
    // counts do, so they have tests of their own.
    EXPECT_EQ(host.repaints, 0);
    EXPECT_EQ(host.pictureChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Properties, SetterNotice,
    ::testing::Values(SetterCase{"showMittel", [](PolarSys& k) { k.setShowMittel(true); }, nullptr},
                      SetterCase{"Einheit", [](PolarSys& k) { k.setEinheit("m/s"); }, nullptr},
                      SetterCase{"Hilfslinie1", [](PolarSys& k) { k.setHilfslinie1(50); }, nullptr},
                      SetterCase{"RichtungRein", [](PolarSys& k) { k.setRichtungRein("Nord"); }, nullptr},
                      SetterCase{"HeadLine", [](PolarSys& k) { k.setHeadLine("Titel"); }, nullptr},
                      SetterCase{"AchseText", [](PolarSys& k) { k.setAchseText("1;a"); }, nullptr},
                      SetterCase{"Fussnote", [](PolarSys& k) { k.setFussnote("x"); }, nullptr},
                      SetterCase{"Ycenter", [](PolarSys& k) { k.setYcenter(7); }, nullptr},
                      SetterCase{"DiagTyp", [](PolarSys& k) { k.setDiagTyp(2); }, "DiagTyp"},
                      SetterCase{"Bogenmass", [](PolarSys& k) { k.setBogenmass(1); }, "Bogenmass"},
                      SetterCase{"SkalaFont",
                                 [](PolarSys& k) {
                                     k.setSkalaFont({"Arial", 9, true, true});
                                 },
                                 "SkalaFont"},
                      SetterCase{"Y1Low", [](PolarSys& k) { k.setY1Low(1); }, "Y1Low"},
                      SetterCase{"Y1MinLow", [](PolarSys& k) { k.setY1MinLow(5); }, "Y1MinLow"},
                      SetterCase{"Y1High", [](PolarSys& k) { k.setY1High(9); }, "Y1High"},
                      SetterCase{"Y2Low", [](PolarSys& k) { k.setY2Low(-1); }, "Y2Low"},
                      SetterCase{"Y2High", [](PolarSys& k) { k.setY2High(-1); }, "Y2High"},
                      SetterCase{"XLow", [](PolarSys& k) { k.setXLow(45000); }, "XLow"},
                      SetterCase{"XHigh", [](PolarSys& k) { k.setXHigh(45001); }, "XHigh"},
                      SetterCase{"D1", [](PolarSys& k) { k.setD1(1); }, "D1"},
                      SetterCase{"D2", [](PolarSys& k) { k.setD2(1); }, "D2"},
                      SetterCase{"Xaxe", [](PolarSys& k) { k.setXaxe(1); }, "Xaxe"},
                      SetterCase{"Y1axe", [](PolarSys& k) { k.setY1axe(1); }, "Y1axe"},
                      SetterCase{"Y2axe", [](PolarSys& k) { k.setY2axe(1); }, "Y2axe"},
                      SetterCase{"BgCol", [](PolarSys& k) { k.setBgCol(0xC0C0C0); }, "BgCol"},
                      SetterCase{"Enabled", [](PolarSys& k) { k.setEnabled(false); }, "Enabled"},
                      SetterCase{"ListIndex", [](PolarSys& k) { k.setListIndex(4); }, "ListIndex"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolarSysTest, SettersStoreWhatTheGettersRead) {
    ks.setY1MinLow(12.5);
    EXPECT_EQ(ks.Y1MinLow(), 12.5);
    // The lower limit has its own storage: setting it to 12.5 moves neither end of the first axis
    // range.
    EXPECT_EQ(ks.Y1Low(), 0);
    EXPECT_EQ(ks.Y1High(), 100);
    ks.setSkalaFont({"Liberation Sans", 11, true, false});
    EXPECT_EQ(ks.SkalaFont().Name, "Liberation Sans");
    EXPECT_EQ(ks.SkalaFont().Size, 11);
    EXPECT_TRUE(ks.SkalaFont().Bold);
    // The setter takes an index that names no item; it is not checked against the list.
    ks.setListIndex(-7);
    EXPECT_EQ(ks.ListIndex(), -7);
    ks.setEnabled(false);
    // With a host present the state is passed on to it, and the component's getter agrees.
    EXPECT_FALSE(host.enabled);
    EXPECT_FALSE(ks.Enabled());
    ks.setVisible(false);
    EXPECT_FALSE(host.visible);
}

TEST_F(PolarSysTest, BgColBecomesTheBackgroundAtOnceWithoutRepaint) {
    ks.setBgCol(0x00FFFF);
    // The colour reaches the host through SetBackgroundColor alone; the picture receives no call.
    EXPECT_EQ(host.backgrounds, std::vector<int>{0x00FFFF});
    EXPECT_EQ(host.repaints, 0);
    EXPECT_EQ(host.pictureChanges, 0);
    EXPECT_TRUE(host.pb.calls().empty());
}

TEST_F(PolarSysTest, AddDataWritesRowsAndSetArrayOnlyCounts) {
    ks.AddData(45366.25, 5);
    // The first row after Clear takes the place of the zero row, so there is still one column.
    ASSERT_EQ(data.columns(), 1u);
    EXPECT_EQ(data.at(0, 0), 45366.25);
    EXPECT_EQ(data.at(1, 0), 5);
    // Stored when the second value is left out.
    EXPECT_EQ(data.at(2, 0), 999999);
    EXPECT_EQ(ks.mDataCount(), 1);
    EXPECT_EQ(ks.mDataIndex(), 0);
    ks.AddData(45366.5, 6, 7.5);
    EXPECT_EQ(data.columns(), 2u);
    EXPECT_EQ(data.at(2, 1), 7.5);
    // An explicit index writes into an existing column: the count stays 2, while the data index
    // moves to the column written.
    ks.AddData(1, 2, 3, 0);  // overwrite
    EXPECT_EQ(data.at(0, 0), 1);
    EXPECT_EQ(ks.mDataCount(), 2);
    EXPECT_EQ(ks.mDataIndex(), 0);
    EXPECT_EQ(host.repaints, 0);  // no repaint

    // Sets the count and puts the data index one below it, here -1, without removing columns: the
    // two rows written before can still be read.
    ks.SetArray(0);
    EXPECT_EQ(ks.mDataCount(), 0);
    EXPECT_EQ(ks.mDataIndex(), -1);
    EXPECT_EQ(data.columns(), 2u);
    EXPECT_EQ(data.at(1, 1), 6);
    // The caller sizes the data itself and then announces the number of rows; 500 rows give the
    // last index 499.
    data.resize(500);
    ks.SetArray(500);
    EXPECT_EQ(ks.mDataCount(), 500);
    EXPECT_EQ(ks.mDataIndex(), 499);
}

// A call that must fail, with the counters expected afterwards. Both stand at 1 before the call,
// so another value shows that the call had moved its counter before it failed.
struct IndexCase {
    const char* name;
    std::function<void(PolarSys&)> call;
    int32_t number;
    int32_t listIndex;  // mListIndex afterwards
    int32_t dataIndex;  // mDataIndex afterwards
};
void PrintTo(const IndexCase& row, std::ostream* os) {
    *os << row.name;
}

class IndexErrors : public PolarSysTest, public ::testing::WithParamInterface<IndexCase> {};

// Two items and two rows in place; each call must fail without writing.
TEST_P(IndexErrors, RaiseAfterSettingTheIndexCounterAndWriteNothing) {
    ks.AddItem(1, 0.1);
    ks.AddItem(2, 0.2);
    ks.AddData(10, 11, 12);
    ks.AddData(20, 21, 22);
    // Copies taken before the failing call, so that a partial write shows up as a difference.
    const std::vector<double> speeds = ks.mSpeed(), dirs = ks.mDirection();
    const DiagData before = data;
    const DiagramError e = raised([&] { GetParam().call(ks); });
    EXPECT_EQ(e.number(), GetParam().number);
    EXPECT_EQ(ks.mListIndex(), GetParam().listIndex);
    EXPECT_EQ(ks.mDataIndex(), GetParam().dataIndex);
    EXPECT_EQ(ks.mSpeed(), speeds);
    EXPECT_EQ(ks.mDirection(), dirs);
    EXPECT_EQ(data.y1(), before.y1());
    EXPECT_EQ(data.time(), before.time());
}

// Two checks follow one another. An index outside -32768 to 32767 gives kOverflow before the
// counter moves, so 32768 leaves the list index at 1. An index that fits but names no element
// gives kOutOfRange, and in AddItem and AddData the counter already holds it: index 5 leaves the
// list index at 5.
INSTANTIATE_TEST_SUITE_P(
    Calls, IndexErrors,
    ::testing::Values(
        IndexCase{"speed_past_end", [](PolarSys& k) { (void)k.speed(2); }, DiagramError::kOutOfRange, 1, 1},
        IndexCase{"speed_negative", [](PolarSys& k) { k.setSpeed(-1, 5); }, DiagramError::kOutOfRange, 1, 1},
        IndexCase{"direction_past_end", [](PolarSys& k) { k.setDirection(2, 1); }, DiagramError::kOutOfRange,
                  1, 1},
        IndexCase{"additem_index_past_end", [](PolarSys& k) { k.AddItem(9, 9, 5); },
                  DiagramError::kOutOfRange, 5, 1},
        IndexCase{"adddata_index_past_end", [](PolarSys& k) { k.AddData(9, 9, 9, 2); },
                  DiagramError::kOutOfRange, 1, 2},
        IndexCase{"adddata_index_negative", [](PolarSys& k) { k.AddData(9, 9, 9, -1); },
                  DiagramError::kOutOfRange, 1, -1},
        IndexCase{"index_beyond_16_bits", [](PolarSys& k) { (void)k.Direction(40000); },
                  DiagramError::kOverflow, 1, 1},
        IndexCase{"additem_index_beyond_16_bits", [](PolarSys& k) { k.AddItem(9, 9, 32768); },
                  DiagramError::kOverflow, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolarSysTest, CountersBeyondSixteenBitsOverflowOnRead) {
    // Writes the raw counter, which is wider than the 16-bit range its getter may return: 32767 is
    // the last value that can be read.
    ks.state().mListIndex = 32767;
    EXPECT_EQ(ks.ListIndex(), 32767);
    ks.state().mListIndex = 32768;
    EXPECT_EQ(raised([&] { (void)ks.ListIndex(); }).number(), DiagramError::kOverflow);
    // One below the lowest 16-bit value, so the lower end is checked as well.
    ks.state().mListCount = -32769;
    EXPECT_EQ(raised([&] { (void)ks.ListCount(); }).number(), DiagramError::kOverflow);
    EXPECT_EQ(raised([&] { (void)ks.ListCount(); }).description(), QString::fromUtf8("Überlauf"));
}

TEST_F(PolarSysTest, ListCountOverflowsAfter32767Appends) {
    // Fills indices 0 to 32766, which brings the count to the highest value ListCount can return.
    for (int i = 0; i < 32767; ++i) ks.AddItem(1);
    EXPECT_EQ(ks.ListCount(), 32767);
    // Index 32767 still fits, so the append succeeds. The count becomes 32768, which the raw
    // accessor shows and the checked getter refuses.
    ks.AddItem(1);
    EXPECT_EQ(ks.mListCount(), 32768);
    EXPECT_EQ(raised([&] { (void)ks.ListCount(); }).number(), DiagramError::kOverflow);
    // The next append needs index 32768: it overflows before the list grows,
    // so no unwritten (calm) item joins the wind rose's total.
    EXPECT_EQ(raised([&] { ks.AddItem(7, 1.0); }).number(), DiagramError::kOverflow);
    EXPECT_EQ(ks.mListCount(), 32768);
    EXPECT_EQ(ks.mListIndex(), 32767);
    EXPECT_EQ(ks.mSpeed().size(), 32768u);
    EXPECT_EQ(ks.mDirection().size(), 32768u);
}

// Marks of the two drawings on a 400 x 300 picture: the line diagram paints
// its bottom margin over, the polar diagram draws rings.
bool drewLineDiagram(const RecordingSurface& pb) {
    // The arguments are left, top, right, bottom and colour: a white box over the full width and
    // the lowest 40 units. The match is exact, so it holds only for a picture of 400 x 300.
    for (const RecordedCall& c : pb.callsNamed("FillBox"))
        if (c.args == std::vector<double>{0, 260, 400, 300, 0xFFFFFF}) return true;
    return false;
}
bool drewPolarDiagram(const RecordingSurface& pb) {
    return !pb.callsNamed("DeviceEllipse").empty();
}
// Compares just the start of the label, because the sum printed after it depends on the rows.
bool printedBarSum(const RecordingSurface& pb) {
    for (const RecordedCall& c : pb.callsNamed("PrintText"))
        if (c.text->startsWith("Niederschlagssumme = ")) return true;
    return false;
}

// A diagram type and the marks its drawing must leave in the log.
struct DispatchCase {
    const char* name;
    int diagTyp;
    bool line, polar, barSum;
};
void PrintTo(const DispatchCase& row, std::ostream* os) {
    *os << row.name;
}

class PaintDispatch : public PolarSysTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(PaintDispatch, DrawRunsTheDrawingOfTheDiagramType) {
    const DispatchCase& c = GetParam();
    ks.setDiagTyp(c.diagTyp);
    // One item and two rows, so that the polar drawing and the line drawing both have something to
    // show.
    ks.AddItem(3, 0.5);
    ks.AddData(37257.25, 4);
    ks.AddData(37257.5, 6);
    host.pb.clearLog();
    ks.Draw();
    // The host is told of a change once for each type in the table, also for 5 and -1, which draw
    // nothing.
    EXPECT_EQ(host.pictureChanges, 1);
    EXPECT_EQ(drewLineDiagram(host.pb), c.line);
    EXPECT_EQ(drewPolarDiagram(host.pb), c.polar);
    EXPECT_EQ(printedBarSum(host.pb), c.barSum);
    // For a type without a drawing not one call may reach the picture, which is stricter than
    // missing both marks.
    if (!c.line && !c.polar) EXPECT_TRUE(host.pb.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(Types, PaintDispatch,
                         ::testing::Values(DispatchCase{"line", 0, true, false, false},
                                           DispatchCase{"polar", 1, false, true, false},
                                           DispatchCase{"bars", 2, true, false, true},
                                           DispatchCase{"direction", 3, true, false, false},
                                           DispatchCase{"lines_and_bars", 4, true, false, false},
                                           DispatchCase{"five_draws_nothing", 5, false, false, false},
                                           DispatchCase{"negative_draws_nothing", -1, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolarSysTest, LineDiagramStoresTheAutomaticSecondRange) {
    // -1 at both ends asks for an automatic second range. Draw replaces the two values with a
    // range that encloses the second values 10 and 30.
    ks.setY2Low(-1);
    ks.setY2High(-1);
    ks.AddData(37257.25, 4, 10);
    ks.AddData(37257.5, 6, 30);
    // The two setters have already sent these same names; cleared, the list shows what Draw itself
    // reports.
    host.notices.clear();
    ks.Draw();
    EXPECT_NE(ks.Y2Low(), -1);
    EXPECT_NE(ks.Y2High(), -1);
    // The small margin accepts an end that lies exactly on the data value or misses it by
    // rounding.
    EXPECT_LT(ks.Y2Low(), 10.0 + 1e-9);
    EXPECT_GT(ks.Y2High(), 30.0 - 1e-9);
    EXPECT_EQ(host.notices, (std::vector<std::string>{"Y2Low", "Y2High"}));
    host.notices.clear();
    ks.Draw();  // the range is settled now: nothing changes again
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(PolarSysTest, DrawingUsesTheProgramColours) {
    ks.setFrameColor(0x123456);
    ks.setHeadLine("Titel");
    ks.Draw();
    bool band = false;
    // The fifth argument of FillBox is its colour. One box in the frame colour is enough, whatever
    // its position.
    for (const RecordedCall& c : host.pb.callsNamed("FillBox")) band |= c.args.at(4) == 0x123456;
    EXPECT_TRUE(band);
}

TEST(PolarSysWithoutHost, KeepsWindowStateAndHandsItToALaterHost) {
    DiagData data;
    // No host is given, so the component must keep the window state itself.
    PolarSys ks(data);
    ks.Clear();
    ks.Draw();  // no picture: nothing happens
    ks.setEnabled(false);
    ks.setVisible(false);
    ks.setBgCol(0x00FF00);
    EXPECT_FALSE(ks.Enabled());
    EXPECT_FALSE(ks.Visible());
    // A new host starts enabled, visible and without a background, so the values checked below can
    // only have been handed over by setHost.
    Host host;
    ks.setHost(&host);
    EXPECT_FALSE(host.enabled);
    EXPECT_FALSE(host.visible);
    EXPECT_EQ(host.backgrounds, std::vector<int>{0x00FF00});
}

}  // namespace
}  // namespace lumivex
