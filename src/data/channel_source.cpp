/*
 * Chooses the data source that serves a configuration and holds the fixed rule sets in which
 * projects and stations differ. OpenChannelSource picks the source by ConfType, and callers then
 * follow the conventions it hands out instead of asking for the kind.
 */
#include "data/channel_source.h"

#include "config/program_data.h"
#include "data/source_kinds.h"

namespace lumivex {

const ChannelConventions& ProjectConventions() {
    // Built once, on the first call, which the language makes safe across threads; the returned
    // reference stays valid until the program ends.
    static const ChannelConventions c = [] {
        ChannelConventions p;
        p.stamp = IntervalStamp::Start;
        p.recordIntervals = false;
        p.alwaysNarrowWhenSparse = false;
        p.yMinLow = 0.005;
        p.hasHeadLineWithoutChannel = false;
        p.listsRecords = false;
        p.appliesDisplaySettings = true;
        p.loadsNothingWithoutChannels = false;
        p.clearsUnbuiltDiagram = false;
        p.loadNeedsChannel = false;
        p.buildsEveryView = false;
        p.clearsDirectionTexts = false;
        p.showsLimitPresets = true;
        p.hasSecondChannel = true;
        p.notesReadProblems = true;
        p.offersCorrection = true;
        return p;
    }();
    return c;
}

const ChannelConventions& StationConventions() {
    static const ChannelConventions c = [] {
        ChannelConventions s;
        s.stamp = IntervalStamp::End;
        s.recordIntervals = true;
        s.alwaysNarrowWhenSparse = true;
        s.yMinLow = 0.2;
        // Only the flag is set: headLineWithoutChannel stays empty in this shared set, as its text
        // depends on the configuration.
        s.hasHeadLineWithoutChannel = true;
        s.listsRecords = true;
        s.appliesDisplaySettings = false;
        s.loadsNothingWithoutChannels = true;
        s.clearsUnbuiltDiagram = true;
        s.loadNeedsChannel = true;
        s.buildsEveryView = true;
        s.clearsDirectionTexts = true;
        s.showsLimitPresets = false;
        s.hasSecondChannel = false;
        s.notesReadProblems = false;
        s.offersCorrection = false;
        return s;
    }();
    return c;
}

std::unique_ptr<ChannelSource> OpenChannelSource(const ProgramData& pd) {
    // The one place that tells the two kinds of configuration apart.
    if (pd.ConfType == 2) return OpenStationSource(pd);
    return OpenProjectSource(pd);
}

ChannelConventions ConventionsOf(const ProgramData& pd) {
    // The rules are returned as a copy because the temporary source is destroyed at the end of
    // this statement, and a reference into it could dangle.
    return OpenChannelSource(pd)->conventions();
}

}  // namespace lumivex
