#pragma once

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

namespace lumivex {

class PolarSys;

// A point of the line diagram under the mouse: its DiagData column, time
// (day number), first value and, with a second channel shown, the second
// channel's value there (nullopt where it has none).
struct DiagramPoint {
    int32_t column = 0;
    double time = 0;
    double value = 0;
    std::optional<double> value2;
};

// The row of KS's DiagData (columns 0 .. mDataCount - 1) nearest in time to
// pixel column x of KS's screen line diagram, drawn W x H pixels. nullopt
// when KS shows no line diagram (DiagTyp other than 0, 2, 3, 4), x lies
// outside the plot area, there is no row, the nearest row lies outside the
// shown period, or it is a gap (a missing first value, as the diagram
// leaves it out, and no second value either). With the second axis on, the
// point carries the second value of the row.
std::optional<DiagramPoint> NearestDiagramPoint(const PolarSys& KS, double W, double H, double x);

// "15.03.2024 10:30   12,5 m/s": the list's time text, the value with up to
// 7 significant digits in the locale's notation, and the unit. With a second
// value, it follows with its unit ("   270 Grad"); a missing value of either
// channel reads "–". With decimals (decimals2 for the second value) a value
// is rounded to them (DisplayNumberText) instead.
QString DiagramReadoutText(const DiagramPoint& p, const QString& unit, const QLocale& locale = QLocale(),
                           const QString& unit2 = QString(), std::optional<int> decimals = std::nullopt,
                           std::optional<int> decimals2 = std::nullopt);

}  // namespace lumivex
