// The second channel's own value axis at the right edge of the line diagram.
#include <gtest/gtest.h>
#include <QLocale>

#include <tuple>
#include <vector>

#include "drawing/line_diagram.h"
#include "drawing/recording_surface.h"
#include "util/day_number.h"

namespace lumivex {
namespace {

const double kDay = static_cast<double>(dayNumberOf(2024, 3, 15));
constexpr double kMissing = 99999900;

DiagData tableOf(const std::vector<std::pair<double, double>>& y1y2) {
    DiagData d;
    d.resize(y1y2.size());
    for (size_t i = 0; i < y1y2.size(); ++i) {
        d.at(0, i) = kDay + static_cast<double>(i) / y1y2.size();
        d.at(1, i) = y1y2[i].first;
        d.at(2, i) = y1y2[i].second;
    }
    return d;
}

// A 400 x 300 picture of one day, first range 0..100, second range 0..10:
// the plot's height is 210, so Y2(v) = 260 - 21 v.
LineDiagramSettings settings() {
    LineDiagramSettings s;
    s.XLow = kDay;
    s.XHigh = kDay + 1;
    s.Y1Low = 0;
    s.Y1High = 100;
    s.Y2Low = 0;
    s.Y2High = 10;
    s.HeadLine = "Kopf";
    s.Einheit = "µg/m³";
    return s;
}

std::vector<QString> trace(const LineDiagramSettings& s, const DiagData& d) {
    RecordingSurface pb(400, 300);
    DrawLineDiagram(pb, s, d, static_cast<int>(d.columns()));
    std::vector<QString> lines;
    for (const RecordedCall& c : pb.calls()) lines.push_back(c.line());
    return lines;
}

class SecondAxis : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

TEST_F(SecondAxis, NothingOfItWithoutASecondChannel) {
    // A diagram of one channel has no present second value: a second axis
    // left switched on must not change one drawing call.
    const DiagData one = tableOf({{10, kMissing}, {20, kMissing}, {30, kMissing}});
    const std::vector<QString> plain = trace(settings(), one);
    LineDiagramSettings on = settings();
    on.SecondAxis = true;
    on.Einheit2 = "m/s";
    on.Y2axe = 0x00FF00;
    EXPECT_EQ(trace(on, one), plain);
    // And off, a second series draws as it always did, without an axis.
    const DiagData two = tableOf({{10, 1}, {20, 2}, {30, 3}});
    LineDiagramSettings off = on;
    off.SecondAxis = false;
    const std::vector<QString> withoutAxis = trace(off, two);
    for (const QString& l : withoutAxis) EXPECT_FALSE(l.contains("m/s")) << l.toStdString();
}

TEST_F(SecondAxis, LabelsAndUnitInItsColourBesideTheRightEdge) {
    LineDiagramSettings s = settings();
    s.SecondAxis = true;
    s.Einheit2 = "m/s";
    s.Y2axe = 0x00FF00;
    const DiagData d = tableOf({{10, 1}, {20, 12345.5}, {30, 3}});
    s.Y2High = 20000;  // labels up to "20000": wider than the usual margin
    RecordingSurface pb(400, 300);
    DrawLineDiagram(pb, s, d, 3);

    // The right border stands where the labels leave room for it.
    double border = 0;
    for (const RecordedCall& c : pb.calls())
        if (c.name == "DrawLine" && c.args[0] == c.args[2] && c.args[1] == 50 && c.args[3] == 260)
            border = c.args[0];
    const double right = 400 - border;
    EXPECT_GT(right, 30) << "wider than the margin of one channel";

    // Every label of the second range in Y2axe, fully on the picture, at
    // its value's height on the second scale, with a mark at the border.
    int fore = 0;
    double x = 0, y = 0;
    std::vector<QString> texts;
    int marks = 0;
    for (const RecordedCall& c : pb.calls()) {
        if (c.name == "SetForeColor") fore = static_cast<int>(c.args[0]);
        if (c.name == "SetPoint") {
            x = c.args[0];
            y = c.args[1];
        }
        if (c.name == "DrawLine" && c.args[0] == border && c.args[2] > border && c.args[4] == 0x00FF00)
            ++marks;
        if (c.name != "PrintText" || x <= border) continue;
        texts.push_back(*c.text);
        EXPECT_EQ(fore, 0x00FF00) << c.text->toStdString();
        EXPECT_LE(x + pb.TextWidth(*c.text), 400) << c.text->toStdString();
        if (*c.text != "m/s") {
            const double v = c.text->toDouble();
            EXPECT_NEAR(y + 5, 260 - 210 * v / 20000, 1e-9) << c.text->toStdString();
        }
    }
    // 0, 2000, ..., 18000 (20000 lies at the top, where the unit is).
    const std::vector<QString> want = {"0",     "2000",  "4000",  "6000",  "8000", "10000",
                                       "12000", "14000", "16000", "18000", "m/s"};
    EXPECT_EQ(texts, want);
    EXPECT_EQ(marks, 10);
}

TEST_F(SecondAxis, BothChannelsNamedInTheirCurvesColours) {
    LineDiagramSettings s = settings();
    s.SecondAxis = true;
    s.D1 = 0x0000AA;
    s.D2 = 0x00AA00;
    s.Legend1 = "Staub";
    s.Legend2 = "Wind";
    const DiagData d = tableOf({{10, 1}, {20, 2}, {30, 3}});
    RecordingSurface pb(400, 300);
    DrawLineDiagram(pb, s, d, 3);
    int fore = 0;
    double x = 0, y = 0;
    std::vector<std::tuple<QString, int, double, double>> names;
    for (const RecordedCall& c : pb.calls()) {
        if (c.name == "SetForeColor") fore = static_cast<int>(c.args[0]);
        if (c.name == "SetPoint") {
            x = c.args[0];
            y = c.args[1];
        }
        if (c.name == "PrintText" && (*c.text == "Staub" || *c.text == "Wind"))
            names.emplace_back(*c.text, fore, x, y);
    }
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(std::get<1>(names[0]), 0x0000AA);
    EXPECT_EQ(std::get<1>(names[1]), 0x00AA00);
    // Between the title band and the plot's top, the first left of the second.
    for (const auto& n : names) {
        EXPECT_GT(std::get<3>(n), pb.TextHeight("Kopf") + 19);
        EXPECT_LT(std::get<3>(n) + pb.TextHeight(std::get<0>(n)), 50);
    }
    EXPECT_LT(std::get<2>(names[0]), std::get<2>(names[1]));
}

}  // namespace
}  // namespace lumivex
