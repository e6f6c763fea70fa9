// One-minute diagram series: the values are read into the table's own value
// row and compacted there, so gaps, markers and a previous, longer load in
// the same table must not leave anything behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "data/data_values.h"
#include "data/series_builders.h"
#include "data/source_kinds.h"
#include "diagram/polar_sys.h"
#include "series/series_appliers.h"
#include "support/fake_channel_source.h"
#include "util/day_number.h"
#include "util/diag_data.h"

namespace lumivex {
namespace {

using testing::FakeChannelSource;

struct Column {
    int minute;  // after 1 January 00:00
    double y1;
};

TEST(MinuteSeries, GapsAndMarkersCompactInPlace) {
    const double day = static_cast<double>(dayNumberOf(2024, 1, 1));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Minutes 0..9 as below; 10.. of the first day all 4.
    std::vector<double> values(1440, 4.0);
    const std::vector<double> first = {5, 0, 0, 7, 99999900, 1e-300, nan, 8, 9, 0};
    std::copy(first.begin(), first.end(), values.begin());
    FakeChannelSource source(ProjectConventions());
    for (int chan : {1, 2}) {
        ChannelInfo info;
        info.chan = chan;
        info.name = QStringLiteral("Kanal");
        info.mode = chan == 1 ? kAggMean : kAggSum;
        source.addChannel(info, day, values);
    }

    DiagData data;
    PolarSys KS(data);
    auto load = [&](int chan, int minutes) {
        KS.Clear();
        const DiagramSeries r =
            BuildDiagram(source, ChannelRequest{chan, Period{day, day + minutes / 1440.0}, 1, false},
                         DisplaySettings{.givenLimits = LimitValues{}}, KS.diagData());
        ApplyDiagramSeries(KS, r);
        std::vector<Column> out;
        for (int i = 0; i < KS.mDataCount(); ++i)
            out.push_back(
                {static_cast<int>(std::lround((data.at(0, size_t(i)) - day) * 1440)), data.at(1, size_t(i))});
        return out;
    };
    const std::vector<Column> tenMinutes = {{0, 5},       {1, NoValue}, {3, 7}, {4, NoValue}, {5, 1e-300},
                                            {6, NoValue}, {7, 8},       {8, 9}, {9, NoValue}};
    for (int chan : {1, 2}) {
        SCOPED_TRACE(chan == 1 ? "mean" : "sum");
        // A whole day first, so that the table's row holds a longer load.
        const std::vector<Column> wholeDay = load(chan, 1440);
        ASSERT_EQ(wholeDay.size(), tenMinutes.size() + 1430u);
        EXPECT_EQ(wholeDay.back().minute, 1439);
        EXPECT_EQ(wholeDay.back().y1, 4.0);
        const std::vector<Column> got = load(chan, 10);
        ASSERT_EQ(got.size(), tenMinutes.size());
        EXPECT_EQ(data.columns(), tenMinutes.size()) << "the table is shrunk to the count";
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].minute, tenMinutes[i].minute) << "column " << i;
            EXPECT_EQ(got[i].y1, tenMinutes[i].y1) << "column " << i;
            EXPECT_EQ(data.at(2, i), NoValue) << "column " << i;
        }
    }
}

}  // namespace
}  // namespace lumivex
