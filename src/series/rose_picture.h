#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/rose_table_text.h"
#include "data/rose_tables.h"
#include "util/day_number.h"

namespace lumivex {

class DrawingSurface;
class PolarSys;

// The kinds of rose the "Windrose" window and `lumivex-cli rose` show, with
// the command line's name and the window's.
enum class RoseKind { Frequency, Speed, Concentration };
struct RoseKindEntry {
    RoseKind kind;
    const char* code;
    const char* text;
};
inline constexpr std::array<RoseKindEntry, 3> kRoseKinds{{
    {RoseKind::Frequency, "frequency", "Häufigkeit"},
    {RoseKind::Speed, "speed", "Windgeschwindigkeit"},
    {RoseKind::Concentration, "concentration", "Konzentration"},
}};
std::optional<RoseKind> RoseKindFromCode(const QString& code);

// What the user chooses besides channel and period.
struct RoseSettings {
    RoseKind kind = RoseKind::Frequency;
    int sectors = 12;                                  // one of kRoseSectorChoices
    std::vector<double> bounds = kDefaultSpeedBounds;  // speed classes (CheckSpeedBounds)
    RoseStat stat = RoseStat::Mean;                    // the figure the concentration rose draws
    size_t minCount = 3;                               // fewer intervals: the sector is drawn empty
};

// One rose ready to draw and to tabulate: the intervals' tables of the
// chosen kind and the texts around them.
struct RoseModel {
    RoseSettings settings;
    QString headLine;    // title band
    QString footnote;    // period and calm share (WindRoseFootnote)
    QString period;      // the period alone (WindRosePeriodText)
    QString valueTitle;  // concentration: "Name [Unit]" of the value channel
    QString valueUnit;
    FrequencyTable frequency;
    SpeedTable speed;
    ConcentrationTable concentration;
    // The frequency kind's pairs, as the diagram component takes them.
    std::vector<double> pairSpeed, pairDirection;

    const RoseTotals& totals() const;
    RoseTableText tableText(const QLocale& locale = QLocale()) const;
    std::string tableLines(bool header = false) const;
};

// Builds the model of the kind in `settings` from the per-interval arrays.
RoseModel BuildRoseModel(const RoseIntervals& in, const RoseSettings& settings, const QString& headLine,
                         DayNumber start, DayNumber end, const QLocale& locale = QLocale());

// Puts the frequency kind's pairs into the diagram component (FillWindRose)
// with the model's sectors.
void FillFrequencyRose(PolarSys& rose, const RoseModel& model, DayNumber start, DayNumber end,
                       const QLocale& locale = QLocale());

// Where the picture's parts go on a surface of width x height pixels: the
// square of the rose, centred where the legend (legendW x legendH) still
// fits beside it on the right, else set left of it; below the rose when
// that leaves a larger square.
struct RosePictureLayout {
    int left = 0, top = 0, side = 0;
    int legendLeft = 0, legendTop = 0;
};
RosePictureLayout LayOutRosePicture(int width, int height, int legendW, int legendH);

// Draws the model onto the whole surface (pixels): the square rose (the
// frequency kind through the diagram component `rose`, already filled with
// FillFrequencyRose, painted onto the square; the others by the sector
// roses) and the legend beside it. The same routine serves the window, the
// picture export, the page and the command line. Colours of the frame and
// title band come from `rose`.
RosePictureLayout DrawRosePicture(const RoseModel& model, PolarSys& rose, DrawingSurface& surface);

}  // namespace lumivex
