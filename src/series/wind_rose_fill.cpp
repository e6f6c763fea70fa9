#include "series/wind_rose_fill.h"

#include <algorithm>

#include "diagram/polar_sys.h"

namespace lumivex {

void FillWindRose(PolarSys& rose, const WindRoseSeries& series, DayNumber start, DayNumber end,
                  const QLocale& locale) {
    rose.Clear();
    rose.setDiagTyp(1);
    rose.setBogenmass(1);
    rose.setHeadLine(series.headLine);
    rose.setFussnote(WindRoseFootnote(start, end, series.calm, series.count(), locale));
    // AddItem's index is a 16-bit integer: item 32768 would overflow. A year
    // of 10-minute intervals has more, so those beyond go straight into the
    // item arrays, in radians as AddItem stores them.
    constexpr size_t kAddItemLimit = 32768;
    const size_t viaAddItem = std::min(series.count(), kAddItemLimit);
    for (size_t i = 0; i < viaAddItem; ++i) rose.AddItem(series.speed[i], series.direction[i]);
    if (series.count() > viaAddItem) {
        PolarSysState& s = rose.state();
        s.mSpeed.insert(s.mSpeed.end(), series.speed.begin() + viaAddItem, series.speed.end());
        for (size_t i = viaAddItem; i < series.count(); ++i)
            s.mDirection.push_back(series.direction[i] * PolarSys::kDegToRad);
        s.mListCount = static_cast<int32_t>(s.mSpeed.size());
        s.mListIndex = s.mListCount - 1;
        rose.Refresh();
    }
}

}  // namespace lumivex
