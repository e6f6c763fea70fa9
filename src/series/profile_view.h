#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "data/profile.h"
#include "data/view_reading.h"
#include "data/view_table.h"
#include "drawing/profile_chart.h"
#include "series/view_texts.h"

namespace lumivex {

class ChannelSource;
struct ProgramData;

// The "Tagesgang" of a channel: its profiles by hour, weekday and month over
// the period of the diagram, from the diagram's interval values.
struct ProfileRequest {
    int32_t chan = 0;
    DayNumber start = 0;
    DayNumber end = 0;
    int32_t interval = 60;
    QString intervalText;   // the interval entry, "60 Minuten"
    bool wideBand = false;  // the band from the 5th to the 95th percentile (else 25th to 75th)
    // The profiles to compute, in the order of kProfileKinds (the command
    // line asks for one); the others stay empty.
    std::array<bool, 3> kinds{true, true, true};
};

struct ProfileView {
    ProfileRequest request;
    ViewChannel channel;
    bool fileFound = false;
    // By hour, by weekday, by month.
    std::array<std::vector<ProfileClass>, 3> classes;

    bool hasValues() const;
};

inline constexpr std::array<ProfileBy, 3> kProfileKinds = {ProfileBy::Hour, ProfileBy::Weekday,
                                                           ProfileBy::Month};

// The view of a channel of the source; acrossYears: "Über Jahresgrenzen
// lesen", as the diagram reads the period.
ProfileView BuildProfileView(const ChannelSource& source, const ProfileRequest& request, bool acrossYears);
// The same on the configuration's source.
ProfileView BuildProfileView(const ProgramData& pd, const ProfileRequest& request, bool acrossYears);

// The class as the chart and the table name it: "0" .. "23", "Mo" .. "So",
// "Jan" .. "Dez".
QString ProfileClassLabel(ProfileBy by, int key);
// "Stunde", "Wochentag", "Monat".
QString ProfileKindTitle(ProfileBy by);

ProfileChart ProfileChartOf(const ProfileView& view, const QLocale& locale = QLocale());

// One row per class of the three profiles: Einteilung, Klasse, Anzahl,
// Mittelwert, 5., 25., 75., 95. Perzentil.
ViewTable ProfileTableOf(const ProfileView& view, const QLocale& locale = QLocale());

}  // namespace lumivex
