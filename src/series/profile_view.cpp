/*
 * Computes a channel's profiles by hour, weekday and month and prepares them for chart and table.
 * BuildProfileView reads the interval values once and runs ComputeProfile on them for each
 * requested kind. The index k means the same kind in request.kinds, view.classes and
 * kProfileKinds, so the order of these three must stay equal. ProfileChartOf and ProfileTableOf
 * then format the view without reading again.
 */
#include "series/profile_view.h"

#include <cmath>
#include <limits>

#include "config/program_data.h"
#include "data/aggregate.h"
#include "data/channel_source.h"
#include "data/value_list.h"

namespace lumivex {

namespace {

const char* const kWeekdays[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
// "Mär" is not plain ASCII, so these names have to be read as UTF-8; the weekday names above can
// go through QLatin1String.
const char* const kMonths[] = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun",
                               "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};

// Missing values become NaN for the chart, so that the large NoValue is not taken for a measured
// number.
double orNaN(double v) {
    return std::fabs(v) < NoValue ? v : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

bool ProfileView::hasValues() const {
    for (const auto& kind : classes)
        for (const ProfileClass& c : kind)
            if (std::fabs(c.mean) < NoValue) return true;
    return false;
}

ProfileView BuildProfileView(const ProgramData& pd, const ProfileRequest& r, bool acrossYears) {
    return BuildProfileView(*OpenChannelSource(pd), r, acrossYears);
}

ProfileView BuildProfileView(const ChannelSource& source, const ProfileRequest& r, bool acrossYears) {
    ProfileView v;
    v.request = r;
    v.channel = ViewChannelOf(source, r.chan);
    // Kept between views: a year of one-minute values is read into memory
    // already there.
    static thread_local ViewIntervals intervals;
    // The buffer outlives the call, so without clearing it an unknown channel or an interval of 0,
    // which skip the read, would show the previous view's values. clear() keeps the capacity for
    // reuse. Only a capacity above 2 * 366 * 1440 = 1054080 values is given up at the end, after
    // the profiles are computed.
    intervals.values.clear();
    intervals.starts.clear();
    if (v.channel.known && r.interval > 0)
        v.fileFound = ReadViewIntervals(source, r.chan, r.start, r.end, r.interval, acrossYears, intervals);
    ProfileInput in;
    in.start = r.start;
    in.end = r.end;
    in.interval = r.interval;
    in.values = intervals.values;
    in.starts = intervals.starts;
    in.stampsAtEnd = v.channel.stampsAtEnd;
    in.windDirection = v.channel.mode == kAggWindDirection;
    for (size_t k = 0; k < kProfileKinds.size(); ++k)
        if (r.kinds[k]) v.classes[k] = ComputeProfile(in, kProfileKinds[k]);
    // A long period's values do not stay behind (more than two years of
    // minutes).
    if (intervals.values.capacity() > 2 * 366 * 1440) intervals = ViewIntervals{};
    return v;
}

// Weekday keys run from 0 for Monday to 6, month keys from 1 to 12, so month 3 reads index 2,
// "Mär". Keys outside these ranges give an empty text; an hour is written as it comes, unchecked.
QString ProfileClassLabel(ProfileBy by, int key) {
    switch (by) {
        case ProfileBy::Hour:
            return QString::number(key);
        case ProfileBy::Weekday:
            return key >= 0 && key < 7 ? QLatin1String(kWeekdays[key]) : QString();
        case ProfileBy::Month:
            return key >= 1 && key <= 12 ? QString::fromUtf8(kMonths[key - 1]) : QString();
    }
    return {};
}

QString ProfileKindTitle(ProfileBy by) {
    switch (by) {
        case ProfileBy::Hour:
            return QStringLiteral("Stunde");
        case ProfileBy::Weekday:
            return QStringLiteral("Wochentag");
        case ProfileBy::Month:
            return QStringLiteral("Monat");
    }
    return {};
}

ProfileChart ProfileChartOf(const ProfileView& v, const QLocale& locale) {
    ProfileChart c;
    const bool angles = v.channel.mode == kAggWindDirection;
    c.angles = angles;
    c.title = QStringLiteral("Tagesgang: ") + ViewChannelText(v.channel);
    QString band;
    if (angles)
        band = QStringLiteral("Vektormittel je Klasse");
    else
        band = v.request.wideBand ? QStringLiteral("Mittelwert, Band vom 5. bis 95. Perzentil")
                                  : QStringLiteral("Mittelwert, Band vom 25. bis 75. Perzentil");
    c.subtitle = ViewPeriodText(v.request.start, v.request.end, locale);
    // The interval is left out when the request carries no text for it, so no lone comma appears.
    if (!v.request.intervalText.isEmpty()) c.subtitle += QStringLiteral(", ") + v.request.intervalText;
    c.subtitle += QStringLiteral("; ") + band;
    // There is a panel for each kind, even one not requested; that one has a heading and no
    // classes.
    for (size_t k = 0; k < kProfileKinds.size(); ++k) {
        ProfilePanelChart p;
        p.heading = ProfileKindTitle(kProfileKinds[k]);
        for (const ProfileClass& cl : v.classes[k]) {
            p.labels.push_back(ProfileClassLabel(kProfileKinds[k], cl.key));
            p.mean.push_back(orNaN(cl.mean));
            // Angles get a vector mean and no band, so low and high stay empty here. For other
            // channels they are as long as labels and mean.
            if (angles) continue;
            p.low.push_back(orNaN(v.request.wideBand ? cl.p5 : cl.p25));
            p.high.push_back(orNaN(v.request.wideBand ? cl.p95 : cl.p75));
        }
        c.panels.push_back(std::move(p));
    }
    return c;
}

ViewTable ProfileTableOf(const ProfileView& v, const QLocale& locale) {
    ViewTable t;
    t.header = {QStringLiteral("Einteilung"),    QStringLiteral("Klasse"),
                QStringLiteral("Anzahl"),        QStringLiteral("Mittelwert"),
                QStringLiteral("5. Perzentil"),  QStringLiteral("25. Perzentil"),
                QStringLiteral("75. Perzentil"), QStringLiteral("95. Perzentil")};
    // The table lists all four percentiles whatever wideBand says; a kind that was not requested
    // adds no rows.
    for (size_t k = 0; k < kProfileKinds.size(); ++k)
        for (const ProfileClass& c : v.classes[k])
            t.rows.push_back({ProfileKindTitle(kProfileKinds[k]), ProfileClassLabel(kProfileKinds[k], c.key),
                              QString::number(c.count), ViewValueText(c.mean, locale),
                              ViewValueText(c.p5, locale), ViewValueText(c.p25, locale),
                              ViewValueText(c.p75, locale), ViewValueText(c.p95, locale)});
    return t;
}

}  // namespace lumivex
