#include "series/rose_picture.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <cmath>

#include "data/data_values.h"
#include "diagram/polar_sys.h"
#include "drawing/recording_surface.h"
#include "util/day_number.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

const DayNumber kStart = dayNumberOf(2024, 3, 15);
const DayNumber kEnd = kStart + 1;

// Winds from most directions at all speeds, a calm one, and a dust value
// that grows with the direction.
RoseIntervals someWind() {
    RoseIntervals in;
    for (int i = 0; i < 200; ++i) {
        in.direction.push_back(5 + (i * 37) % 355);
        in.speed.push_back(i % 25 == 0 ? 0.2 : 0.5 + (i % 11));
        in.value.push_back(10 + in.direction.back() / 10);
    }
    return in;
}

struct Drawn {
    DiagData data;
    PolarSys rose{data};
    RoseModel model;
    RecordingSurface pb;
    RosePictureLayout layout;

    Drawn(RoseKind kind, double w, double h, const RoseIntervals& in = someWind()) : pb(w, h) {
        RoseSettings s;
        s.kind = kind;
        model = BuildRoseModel(in, s, QStringLiteral("Nordhafen - Windrichtung [Grad]"), kStart, kEnd);
        model.valueUnit = QStringLiteral("µg/m³");
        if (kind == RoseKind::Frequency) FillFrequencyRose(rose, model, kStart, kEnd);
        layout = DrawRosePicture(model, rose, pb);
    }
};

struct SizeCase {
    const char* name;
    double w, h;
};

class RoseRings : public testing::TestWithParam<std::tuple<RoseKind, SizeCase>> {};

// Every ring, centre disc and wedge is drawn in a square box: circles on
// screen, in the picture and on the page, whatever the surface's shape.
TEST_P(RoseRings, AreCirclesAtEverySize) {
    const auto& [kind, size] = GetParam();
    Drawn d(kind, size.w, size.h);
    EXPECT_GT(d.layout.side, 0);
    EXPECT_LE(d.layout.left + d.layout.side, size.w);
    EXPECT_LE(d.layout.top + d.layout.side, size.h);
    size_t rings = 0;
    for (const char* op : {"DeviceEllipse", "DevicePie"}) {
        for (const RecordedCall& c : d.pb.callsNamed(QString::fromLatin1(op))) {
            const double w = c.args[2] - c.args[0];
            const double h = c.args[3] - c.args[1];
            // The legend's colour boxes are circles as well.
            EXPECT_EQ(w, h) << op << " box " << c.line().toStdString();
            rings += op[6] == 'E';
        }
    }
    EXPECT_GE(rings, 4u);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, RoseRings,
    testing::Combine(testing::Values(RoseKind::Frequency, RoseKind::Speed, RoseKind::Concentration),
                     testing::Values(SizeCase{"window_default", 796, 520}, SizeCase{"tall", 420, 700},
                                     SizeCase{"square", 500, 500}, SizeCase{"wide", 1300, 400},
                                     SizeCase{"landscape_a4_page_at_96_dpi", 1046, 718})),
    [](const testing::TestParamInfo<std::tuple<RoseKind, SizeCase>>& i) {
        return std::string(kRoseKinds[static_cast<size_t>(std::get<0>(i.param))].code) + "_" +
               std::get<1>(i.param).name;
    });

// On the frequency kind the component draws itself: on a square surface the
// picture makes exactly the calls the component makes there on its own, and
// on any other surface the same calls moved into the square.
TEST(RosePicture, FrequencyKindKeepsTheComponentsDrawingCalls) {
    Drawn square(RoseKind::Frequency, 500, 500);
    RecordingSurface alone(500, 500);
    square.rose.Paint(alone);
    EXPECT_EQ(square.pb.lines(), alone.lines());

    Drawn wide(RoseKind::Frequency, 700, 500);
    EXPECT_EQ(wide.layout.left, 100);
    EXPECT_EQ(wide.layout.side, 500);
    const auto rings = wide.pb.callsNamed(QStringLiteral("DeviceEllipse"));
    const auto ringsAlone = alone.callsNamed(QStringLiteral("DeviceEllipse"));
    ASSERT_EQ(rings.size(), ringsAlone.size());
    for (size_t i = 0; i < rings.size(); ++i) {
        EXPECT_EQ(rings[i].args[0], ringsAlone[i].args[0] + 100);
        EXPECT_EQ(rings[i].args[1], ringsAlone[i].args[1]);
    }
}

TEST(RosePicture, TheLegendStandsBesideTheSquareAndTheSquareIsCentredWhereItFits) {
    // A page wide enough: the square sits in the middle, the legend right of it.
    const RosePictureLayout page = LayOutRosePicture(1046, 718, 150, 150);
    EXPECT_EQ(page.side, 718);
    EXPECT_EQ(page.left, (1046 - 718) / 2);
    EXPECT_EQ(page.legendLeft, page.left + page.side);
    // Too narrow to centre: the square moves left to leave the legend room.
    const RosePictureLayout narrow = LayOutRosePicture(800, 520, 290, 150);
    EXPECT_EQ(narrow.side, 510);
    EXPECT_EQ(narrow.left, 0);
    // Tall: the legend goes below.
    const RosePictureLayout tall = LayOutRosePicture(420, 700, 250, 150);
    EXPECT_EQ(tall.side, 420);
    EXPECT_EQ(tall.legendTop, 420);
}

TEST(RosePicture, NoUsableIntervalsGiveAnEmptyRoseThatSaysSo) {
    for (const RoseKindEntry& e : kRoseKinds) {
        Drawn d(e.kind, 700, 500, RoseIntervals{{NoValue}, {3}, {1}});
        EXPECT_EQ(d.model.totals().total, 0u) << e.code;
        bool said = false;
        for (const RecordedCall& c : d.pb.callsNamed(QStringLiteral("PrintText")))
            said = said || c.text == QStringLiteral("Keine Daten");
        EXPECT_TRUE(said) << e.code;
        EXPECT_TRUE(d.pb.callsNamed(QStringLiteral("DevicePie")).empty()) << e.code;
    }
}

TEST(RosePicture, SpeedLegendNamesTheClassesAndConcentrationTheThinSectors) {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Drawn speed(RoseKind::Speed, 796, 520);
    QStringList texts;
    for (const RecordedCall& c : speed.pb.callsNamed(QStringLiteral("PrintText"))) texts << *c.text;
    for (const char* t : {"0,5–2", "2–4", "≥ 8", "Geschwindigkeit in m/s"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;

    // Two intervals from the east, five from the south: the east sector is
    // below the least count of 3 and drawn dotted, and the legend names it.
    RoseIntervals in;
    in.direction = {90, 90, 180, 180, 180, 180, 180};
    in.speed.assign(7, 3);
    in.value = {5, 7, 20, 20, 20, 20, 20};
    Drawn conc(RoseKind::Concentration, 796, 520, in);
    texts.clear();
    for (const RecordedCall& c : conc.pb.callsNamed(QStringLiteral("PrintText"))) texts << *c.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Unter 3 Intervallen:")));
    EXPECT_TRUE(texts.contains(QStringLiteral("90°"))) << "the thin sector alone, not the empty ones";
    EXPECT_TRUE(texts.contains(QStringLiteral("Mittelwert je Sektor")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2"))) << "the east sector's count beside it";
    EXPECT_TRUE(texts.contains(QStringLiteral("5")));
    QLocale::setDefault(QLocale::c());
}

}  // namespace
}  // namespace lumivex
