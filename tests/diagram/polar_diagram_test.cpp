/*
 * Pins down what a PolarSys draws as a wind rose, down to the pixel. A Rose collects items, its
 * draw() runs Paint on a RecordingSurface, and argsOf and printed pull out the recorded calls in
 * the order they were made, so the tests pick them by index. Sector counting is also tested
 * directly through PolarSectorCounts, and two tests paint on a PainterSurface to look at real
 * pixels. The expected numbers hang together: a 400 by 300 surface with a title band of 20 puts
 * the centre at (200, 160), with outer radii of 160 across and 115 down.
 */
#include "diagram/polar_diagram.h"

#include <gtest/gtest.h>
#include <QColor>
#include <QImage>
#include <QLocale>
#include <vector>

#include "diagram/polar_sys.h"
#include "drawing/painter_surface.h"
#include "drawing/recording_surface.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

using Args = std::vector<double>;

// A wind rose component with its defaults (10 rings, 12 sectors, north up)
// and directions entered in degrees.
struct Rose {
    // Has to stay ahead of sys, which is constructed from it.
    DiagData data;
    PolarSys sys{data};

    Rose() {
        sys.Clear();
        sys.setDiagTyp(1);
        // Must be set before add() is called, so that directions are taken as degrees.
        sys.setBogenmass(1);
        sys.setHeadLine("Windrose");
    }
    void add(double speed, double degrees) { sys.AddItem(speed, degrees); }
    // Paints on a fresh surface, so the returned record holds the calls of a single Paint.
    RecordingSurface draw(double w = 400, double h = 300) {
        RecordingSurface pb(w, h);
        sys.Paint(pb);
        return pb;
    }
};

std::vector<Args> argsOf(const RecordingSurface& pb, const char* name) {
    std::vector<Args> out;
    for (const RecordedCall& c : pb.callsNamed(name)) out.push_back(c.args);
    return out;
}

std::vector<QString> printed(const RecordingSurface& pb) {
    std::vector<QString> out;
    // A call without text adds an empty string, so positions still match the recorded calls.
    for (const RecordedCall& c : pb.callsNamed("PrintText")) out.push_back(c.text.value_or(QString()));
    return out;
}

class LocaleGuard {
public:
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    // The default locale is shared by the whole process, so it is reset even when an ASSERT leaves
    // a test early. It becomes the C locale, not whatever was the default before.
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

TEST(PolarDiagram, WorkedExampleToThePixel) {
    Rose r;
    const RecordingSurface pb = r.draw(400, 300);
    // The example's headline is 13 pixels high: a title band of 20.
    ASSERT_EQ(std::nearbyint(pb.TextHeight("Windrose") + 7), 20.0);

    EXPECT_EQ(r.sys.mWidth(), 400);
    EXPECT_EQ(r.sys.mHeight(), 300);
    EXPECT_EQ(r.sys.mXcenter(), 200);
    // The middle of the area below the title band: 20 + (300 - 20) / 2.
    EXPECT_EQ(r.sys.mYcenter(), 160);

    const std::vector<Args> ellipses = argsOf(pb, "DeviceEllipse");
    // An assertion, because indexes 9 and 10 are used below. The rings step by 160 / 10 = 16
    // across and 115 / 10 = 11.5 down, the latter rounded to 12 on both sides: the innermost one
    // spans 184 to 216 and 148 to 172.
    ASSERT_EQ(ellipses.size(), 11u);  // ten rings, then the centre disc
    EXPECT_EQ(ellipses.front(), (Args{184, 148, 216, 172}));
    EXPECT_EQ(ellipses[9], (Args{40, 45, 360, 275}));
    EXPECT_EQ(ellipses[10], (Args{184, 148, 216, 172}));

    const std::vector<Args> spokeEnds = argsOf(pb, "DeviceLineTo");
    // Spokes go clockwise from straight up in steps of 30 degrees; the second ends at 200 + 160 *
    // sin 30 = 280 and 160 - 115 * cos 30 = 60. Where the exact value is 102.5 or 217.5, tiny
    // floating-point differences decide, hence 102 on the right but 103 on the left. Reordering
    // the arithmetic can change these pixels.
    const std::vector<Args> expected = {{200, 45},  {280, 60},  {339, 102}, {360, 160},
                                        {339, 217}, {280, 260}, {200, 275}, {120, 260},
                                        {61, 218},  {40, 160},  {61, 103},  {120, 60}};
    EXPECT_EQ(spokeEnds, expected);
    for (const Args& m : argsOf(pb, "DeviceMoveTo")) EXPECT_EQ(m, (Args{200, 160}));

    // Compass letters 7 points high, not bold, then back to the font before.
    EXPECT_EQ(argsOf(pb, "SetFontSize"), (std::vector<Args>{{7}, {8}}));
    // Without items there are no ring labels, so the first four points belong to the letters.
    EXPECT_EQ(argsOf(pb, "SetPoint")[0], (Args{197, 23, 0xFFFFFF})) << "N";
    EXPECT_EQ(argsOf(pb, "SetPoint")[1], (Args{197, 283, 0xFFFFFF})) << "S";
    EXPECT_EQ(argsOf(pb, "SetPoint")[2], (Args{9, 157, 0xFFFFFF})) << "W";
    EXPECT_EQ(argsOf(pb, "SetPoint")[3], (Args{382, 157, 0xFFFFFF})) << "E";
}

// Directions entered in degrees and the sector of twelve they land in.
struct SectorCase {
    const char* name;
    double degrees;
    int sector;
};
void PrintTo(const SectorCase& row, std::ostream* os) {
    *os << row.name;
}

class PolarSectors : public ::testing::TestWithParam<SectorCase> {};

TEST_P(PolarSectors, DirectionLandsInItsSector) {
    Rose r;
    r.add(3, GetParam().degrees);
    const std::vector<long> counts =
        PolarSectorCounts(12, r.sys.mSpeed(), r.sys.mDirection(), r.sys.mListCount());
    ASSERT_EQ(counts.size(), 13u);
    // Twelve sectors give thirteen entries, and the last stays 0 in these cases. Comparing the
    // whole vector also shows that the item was counted just once.
    std::vector<long> expected(13, 0);
    expected[GetParam().sector] = 1;
    EXPECT_EQ(counts, expected);
}

// Sectors are 30 degrees wide and centred on their direction: 20 gives (20 + 15) / 30 = 1.17, so
// sector 1, while 350 gives 12.17 and wraps to 0. -90 is the same as 270, sector 9, and 740 is 20
// after two turns. On an exact edge floating-point error decides, which leaves 345 in sector 11
// instead of 0.
INSTANTIATE_TEST_SUITE_P(Twelve, PolarSectors,
                         ::testing::Values(SectorCase{"north", 0, 0}, SectorCase{"ten", 10, 0},
                                           SectorCase{"just_west_of_north", 359, 0},
                                           SectorCase{"three_fifty", 350, 0}, SectorCase{"twenty", 20, 1},
                                           // The quotient is 0.9999999999999998: still sector 0.
                                           SectorCase{"upper_edge_fifteen", 15, 0},
                                           SectorCase{"lower_edge_345", 345, 11}, SectorCase{"east", 90, 3},
                                           SectorCase{"negative_entry", -90, 9},
                                           SectorCase{"two_turns", 740, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PolarSectors, CalmAndDirectionlessItemsFallIntoNoSector) {
    // 0.49 is calm and 0.5 is not. The last two are fast enough but have no finite direction, so
    // no sector index can be formed from them.
    const std::vector<double> speed = {0.49, 0.5, 2, 2};
    const std::vector<double> direction = {0, 0, std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity()};
    std::vector<long> expected(13, 0);
    expected[0] = 1;  // only the item at exactly 0.5
    EXPECT_EQ(PolarSectorCounts(12, speed, direction, 4), expected);
    // No sectors means an empty vector, without even the one extra entry, so a caller must not
    // index it unchecked.
    EXPECT_TRUE(PolarSectorCounts(0, speed, direction, 4).empty());
}

// Ten items, none calm: four in sector 0, two each in sectors 3, 6 and 9.
void addTenItems(Rose& r) {
    for (double d : {0.0, 0.0, 10.0, 350.0, 90.0, 95.0, 180.0, 181.0, 270.0, 271.0}) r.add(4, d);
}

struct LabelCase {
    const char* name;
    QLocale locale;
    QString inner, outer;
};
void PrintTo(const LabelCase& row, std::ostream* os) {
    *os << row.name;
}

class PolarRingLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(PolarRingLabels, RingsCarryTheSharesWithTheLocalesSeparator) {
    LocaleGuard guard(GetParam().locale);
    Rose r;
    addTenItems(r);
    const RecordingSurface pb = r.draw();
    const std::vector<QString> texts = printed(pb);
    // The largest sector holds 4 of the 10 items, or 40 percent, and the ten rings divide that
    // evenly: 4.0 on the innermost, 40.0 on the outermost.
    ASSERT_EQ(texts.size(), 10u + 4u + 1u);  // ring labels, compass letters, title
    EXPECT_EQ(texts.front(), GetParam().inner);
    EXPECT_EQ(texts[9], GetParam().outer);
    // The outermost label sits just above the outermost ring: 160 - 115 - 13.
    const std::vector<Args> points = argsOf(pb, "SetPoint");
    EXPECT_EQ(points[9][1], 32.0);
    EXPECT_EQ(points[9][2], 0xFFFFFF);
}

INSTANTIATE_TEST_SUITE_P(
    Locales, PolarRingLabels,
    ::testing::Values(LabelCase{"english", QLocale(QLocale::English, QLocale::UnitedStates), "4.0", "40.0"},
                      LabelCase{"german", QLocale(QLocale::German, QLocale::Germany), "4,0", "40,0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolarDiagram, PiesScaleToTheLargestSector) {
    Rose r;
    addTenItems(r);
    const RecordingSurface pb = r.draw();
    const std::vector<Args> pies = argsOf(pb, "DevicePie");
    // Empty sectors get a call too, which keeps pies[i] equal to sector i.
    ASSERT_EQ(pies.size(), 12u);
    // Sector 0 reaches the outer ring; its wedge runs from the ray at -75
    // degrees counter-clockwise to the ray at -105 degrees (up on screen).
    EXPECT_EQ(pies[0], (Args{40, 45, 360, 275, 241, 49, 159, 49}));
    // An empty sector is a degenerate pie at the centre.
    EXPECT_EQ(pies[1], (Args{200, 160, 200, 160, 200, 160, 200, 160}));
    // Half the largest count: half the radii.
    EXPECT_EQ(pies[6], (Args{120, 102, 280, 218, 179, 216, 221, 216}));
}

TEST(PolarDiagram, ClearsInTheComponentsBackground) {
    Rose r;
    r.sys.stored().BgCol = 0xC0FFC0;
    PainterSurface pb(400, 300);
    pb.SetBackColor(0xFFFFFF);  // left by an earlier drawing
    r.sys.Paint(pb);
    // This pixel is left of the outermost ring, which starts at x = 40, and below the title band,
    // so plain background shows there.
    EXPECT_EQ(QColor(pb.image().pixel(5, 150)), QColor(0xC0, 0xFF, 0xC0));
}

TEST(PolarDiagram, PaintedWedgesCoverTheirSectorsOnly) {
    Rose r;
    addTenItems(r);
    PainterSurface pb(400, 300);
    r.sys.Paint(pb);
    const QImage& img = pb.image();
    const QColor yellow(255, 255, 0);
    // (Off the ring labels, which are written over the wedges.)
    EXPECT_EQ(QColor(img.pixel(184, 70)), yellow) << "north, inside sector 0";
    // 40 pixels below the centre is within sector 6's vertical radius of 57.5. The next check, at
    // 80, is beyond it though still inside the outer ring.
    EXPECT_EQ(QColor(img.pixel(200, 200)), yellow) << "south, inside half-size sector 6";
    EXPECT_NE(QColor(img.pixel(200, 240)), yellow) << "south, beyond sector 6";
    EXPECT_NE(QColor(img.pixel(260, 100)), yellow) << "north-east, empty sector 1";
}

// Whole scenes: what is drawn in unusual states.
struct SceneCase {
    const char* name;
    double width, height;
    std::vector<std::pair<double, double>> items;  // speed, degrees
    // Written straight into stored(), past the setters, which is how zero and negative values can
    // reach the painter.
    int restoredRadRaster, restoredLongRaster;
    // Expected numbers of calls. ellipses is the ring count plus one for the centre disc.
    size_t clears, ellipses, spokes, pies;
    std::vector<QString> texts;
};
void PrintTo(const SceneCase& row, std::ostream* os) {
    *os << row.name;
}

class PolarScenes : public ::testing::TestWithParam<SceneCase> {};

TEST_P(PolarScenes, DrawsWhatTheStateAllows) {
    const SceneCase& c = GetParam();
    // Ring labels follow the user's locale; the scenes spell them in English.
    LocaleGuard guard(QLocale(QLocale::English, QLocale::UnitedStates));
    Rose r;
    for (auto [s, d] : c.items) r.add(s, d);
    r.sys.stored().RadRaster = c.restoredRadRaster;
    r.sys.stored().LongRaster = c.restoredLongRaster;
    // A marker: painting a real area replaces it with the calculated centre, so finding -7
    // afterwards proves that none was calculated.
    r.sys.setYcenter(-7);
    const RecordingSurface pb = r.draw(c.width, c.height);
    EXPECT_EQ(pb.callsNamed("ClearSurface").size(), c.clears);
    EXPECT_EQ(pb.callsNamed("DeviceEllipse").size(), c.ellipses);
    EXPECT_EQ(pb.callsNamed("DeviceLineTo").size(), c.spokes);
    EXPECT_EQ(pb.callsNamed("DevicePie").size(), c.pies);
    EXPECT_EQ(printed(pb), c.texts);
    // Frame and title band are always there.
    EXPECT_EQ(pb.callsNamed("DrawLine").size(), 3u);
    EXPECT_EQ(pb.callsNamed("FillBox").size(), 1u);
    if (c.clears == 0) EXPECT_EQ(r.sys.mYcenter(), -7) << "an empty area keeps the old centre";
}

const std::vector<QString> kPlain = {"N", "S", "W", "E", "Windrose"};

// Labels go in front because the rings are labelled before the letters and the title are printed.
std::vector<QString> withLabels(const QString& label, int n) {
    std::vector<QString> t(n, label);
    t.insert(t.end(), kPlain.begin(), kPlain.end());
    return t;
}

// An area without width or height gets no plot, yet its letters and title are still printed. Calm
// items still count as items, so only_calm has ten labels of 0.0 but no pies, whereas empty_list
// has no labels at all. Zero or negative rings leave the centre disc, the spokes and the pies;
// zero sectors leave the rings.
INSTANTIATE_TEST_SUITE_P(
    States, PolarScenes,
    ::testing::Values(
        SceneCase{"empty_list", 400, 300, {}, 12, 10, 1, 11, 12, 0, kPlain},
        SceneCase{
            "only_calm", 400, 300, {{0.2, 90}, {0.49, 180}}, 12, 10, 1, 11, 12, 0, withLabels("0.0", 10)},
        SceneCase{"zero_width", 0, 300, {{3, 90}}, 12, 10, 0, 0, 0, 0, kPlain},
        SceneCase{"zero_height", 400, 0, {{3, 90}}, 12, 10, 0, 0, 0, 0, kPlain},
        // Stored values the setters would reject.
        SceneCase{"restored_no_sectors", 400, 300, {{3, 90}}, 0, 10, 1, 11, 0, 0, kPlain},
        SceneCase{"restored_no_rings", 400, 300, {{3, 90}}, 12, 0, 1, 1, 12, 12, kPlain},
        SceneCase{"restored_negative_rings", 400, 300, {{3, 90}}, 12, -4, 1, 1, 12, 12, kPlain}),
    [](const auto& info) { return std::string(info.param.name); });

struct LetterCase {
    const char* name;
    double height;
    double size;
    bool bold;
};
void PrintTo(const LetterCase& row, std::ostream* os) {
    *os << row.name;
}

class PolarCompassLetters : public ::testing::TestWithParam<LetterCase> {};

TEST_P(PolarCompassLetters, SizeGrowsWithTheHeight) {
    Rose r;
    const RecordingSurface pb = r.draw(400, GetParam().height);
    const std::vector<Args> sizes = argsOf(pb, "SetFontSize");
    ASSERT_EQ(sizes.size(), 2u);
    // The size is the height divided by 40, rounded down but at least 1: 479 gives 11, 480 gives
    // 12, and 39 would give 0 and is raised to 1.
    EXPECT_EQ(sizes[0][0], GetParam().size);
    EXPECT_EQ(sizes[1][0], 8.0) << "the font size before is restored";
    const std::vector<Args> bold = argsOf(pb, "SetFontBold");
    // Letters bold (then restored), and the title's bold on and off.
    const std::vector<Args> expectedBold =
        GetParam().bold ? std::vector<Args>{{1}, {0}, {1}, {0}} : std::vector<Args>{{0}, {1}, {0}};
    // Letters of 12 points are bold and take two calls, on and off. Smaller ones switch bold off
    // once, so the record is one call shorter.
    EXPECT_EQ(bold, expectedBold);
}

INSTANTIATE_TEST_SUITE_P(Heights, PolarCompassLetters,
                         ::testing::Values(LetterCase{"example", 300, 7, false},
                                           LetterCase{"eleven_points", 479, 11, false},
                                           LetterCase{"twelve_points_bold", 480, 12, true},
                                           LetterCase{"under_40_pixels", 39, 1, false},
                                           LetterCase{"one_point", 40, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PolarDiagram, FootnoteFrameAndTitleBand) {
    Rose r;
    r.sys.setFrameColor(0x800000);
    r.sys.setHeadTextColor(0xFFFFFF);
    r.sys.setFussnote("01.03.2024 - 02.03.2024, Stille 5 %");
    const RecordingSurface pb = r.draw(400, 300);
    const std::vector<RecordedCall>& calls = pb.calls();

    // Measuring after painting works because Paint has put the font size back and turned bold off
    // again.
    const double tw = pb.TextWidth(r.sys.Fussnote());
    const std::vector<Args> points = argsOf(pb, "SetPoint");
    ASSERT_EQ(points.size(), 6u);  // letters, footnote, title
    // Right-aligned with a margin of 8. The third argument is the colour behind the text: white
    // here, the band's 0x800000 for the title below.
    EXPECT_EQ(points[4], (Args{400 - tw - 8, 284, 0xFFFFFF}));
    EXPECT_EQ(printed(pb)[4], r.sys.Fussnote());

    // Left, bottom and right edges, on the last pixel column 399 and row 299. The title band
    // covers the top edge, so no line is drawn there.
    EXPECT_EQ(argsOf(pb, "DrawLine"),
              (std::vector<Args>{
                  {0, 0, 0, 299, 0x800000}, {0, 299, 399, 299, 0x800000}, {399, 0, 399, 299, 0x800000}}));
    EXPECT_EQ(argsOf(pb, "FillBox"), (std::vector<Args>{{0, 0, 399, 20, 0x800000}}));
    // Rounded to an integer before the halving below, so an odd remainder is cut off rather than
    // giving half a pixel.
    const int headW = static_cast<int>(std::nearbyint(pb.TextWidth("Windrose")));
    EXPECT_EQ(points[5], (Args{double((400 - headW) / 2), 3, 0x800000}));
    // The title in the title colour, bold; the colour stays afterwards.
    ASSERT_GE(calls.size(), 3u);
    // The title is painted last, so its calls are looked up from the end. The size check above
    // keeps the unsigned n - 3 from wrapping around.
    const size_t n = calls.size();
    EXPECT_EQ(calls[n - 3].name, "SetForeColor");
    EXPECT_EQ(calls[n - 3].args, (Args{0xFFFFFF}));
    EXPECT_EQ(calls[n - 2].text, QString("Windrose"));
    EXPECT_EQ(calls[n - 1].name, "SetFontBold");
    EXPECT_EQ(pb.ForeColor(), 0xFFFFFF);
}

}  // namespace
}  // namespace lumivex
