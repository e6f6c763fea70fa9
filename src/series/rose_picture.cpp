/*
 * Builds the data of a wind rose of one of three kinds and draws it with its legend on a surface.
 * BuildRoseModel fills the table of the chosen kind, and totals, table texts and legend follow
 * that same kind. DrawRosePicture wraps and measures the legend first, because the layout needs
 * its size, then draws the rose into a square and the legend beside or below it. The frequency
 * rose is painted by the PolarSys component, so FillFrequencyRose must have filled that before;
 * the other kinds take only colours from it.
 */
#include "series/rose_picture.h"

#include <algorithm>
#include <cmath>

#include "data/data_values.h"
#include "data/wind_rose_series.h"
#include "diagram/polar_sys.h"
#include "diagram/sector_rose.h"
#include "drawing/area_surface.h"
#include "drawing/drawing_surface.h"
#include "series/wind_rose_fill.h"
#include "util/calm_speed.h"
#include "util/locale_number.h"
#include "util/pattern_format.h"
#include "util/rounding.h"

namespace lumivex {

namespace {

constexpr int kBlack = 0x000000;
constexpr int kBox = 12;     // colour box of a legend line, pixels
constexpr int kGap = 10;     // between rose and legend, and around the legend
constexpr int kIndent = 18;  // text after a colour box
// The legend's column, pixels: fixed, so that the square's place does not
// follow the widths of texts in the user's language and notation.
constexpr int kLegendWidth = 170;

int whole(double v) {
    return static_cast<int>(roundHalfEven(v));
}

// One legend line: text, and the colour of its box when it has one (-1:
// none; -2: a dotted empty box).
struct LegendLine {
    QString text;
    // 0 is black and thus a real colour, which is why the markers for no box and for a dotted box
    // are negative.
    int box = -1;
    bool indent = false;  // continues the line above, under its text
};
constexpr int kDottedBox = -2;

QString percentText(double v, const QLocale& locale) {
    return formatNumberPattern(v, QStringLiteral("#0.0"), locale) + QStringLiteral(" %");
}

// A frequency rose gets an empty list. That makes measure return 0 by 0, gives the rose the whole
// picture in LayOutRosePicture and skips drawLegend.
std::vector<LegendLine> legendLines(const RoseModel& m, const QLocale& locale) {
    std::vector<LegendLine> lines;
    const RoseTotals& t = m.totals();
    const QString calm =
        QStringLiteral("Windstille (unter %1 m/s): %2")
            .arg(localeNumberText(kCalmSpeed, locale, 6), percentText(t.calmPercent(), locale));
    if (m.settings.kind == RoseKind::Speed) {
        lines.push_back({QStringLiteral("Geschwindigkeit in m/s")});
        const QStringList names = SpeedClassNames(m.speed.bounds, locale);
        for (qsizetype c = 0; c < names.size(); ++c)
            lines.push_back(
                {names[c], SpeedClassColor(static_cast<size_t>(c), static_cast<size_t>(names.size()))});
        lines.push_back({calm + QStringLiteral(" (Mitte)")});
        lines.push_back({QStringLiteral("Länge: Anteil an allen Intervallen")});
    } else if (m.settings.kind == RoseKind::Concentration) {
        // BuildRoseModel does not fill valueTitle or valueUnit, so they have to be put into the
        // returned model before it is drawn.
        lines.push_back({m.valueTitle});
        lines.push_back({QString::fromUtf8(RoseStatInfo(m.settings.stat).text) + QStringLiteral(" je Sektor"),
                         kValueRoseFill});
        lines.push_back({QStringLiteral("Zahl am Sektor: Intervalle")});
        QStringList few;
        for (int k = 0; k < m.concentration.sectors; ++k) {
            const size_t n = m.concentration.sector[static_cast<size_t>(k)].count;
            // Only sectors with some data but too little are named. With a minCount of 5, a count
            // of 4 is listed, while 5 and 0 are not.
            if (n > 0 && n < m.settings.minCount)
                few << localeNumberText(RoseSectorCentre(k, m.concentration.sectors), locale, 6) +
                           QStringLiteral("°");
        }
        if (!few.isEmpty()) {
            // Twelve such sectors give lines of 5, 5 and 2, as mid() stops at the end of the list.
            lines.push_back({QStringLiteral("Unter %1 Intervallen:").arg(m.settings.minCount), kDottedBox});
            // A few sectors a line, so that the legend stays narrow.
            for (qsizetype i = 0; i < few.size(); i += 5)
                lines.push_back({few.mid(i, 5).join(QStringLiteral(", "))});
        }
        lines.push_back({calm});
    } else {
        return lines;  // the component's footnote carries period and calm share
    }
    lines.push_back({QStringLiteral("Intervalle: %1").arg(t.total)});
    lines.push_back({m.period});
    return lines;
}

// Lines broken at blanks so that each fits the legend's column.
std::vector<LegendLine> wrapped(const std::vector<LegendLine>& lines, const DrawingSurface& pb) {
    std::vector<LegendLine> out;
    for (const LegendLine& l : lines) {
        // A plain line has 170 - 2 * 10 = 150 pixels; one with a box has 18 less, 132, because its
        // text starts further right.
        const int room = kLegendWidth - 2 * kGap - (l.box != -1 ? kIndent : 0);
        QStringList words = l.text.split(QLatin1Char(' '));
        LegendLine current = l;
        current.text.clear();
        for (const QString& word : words) {
            const QString longer = current.text.isEmpty() ? word : current.text + QLatin1Char(' ') + word;
            // A line is closed only when it already holds a word, so a single word wider than the
            // room stands alone and is neither cut nor dropped. The continuation carries no box,
            // so the box is drawn once, at the first line.
            if (!current.text.isEmpty() && pb.TextWidth(longer) > room) {
                out.push_back(current);
                current = LegendLine{word, -1, true};
            } else {
                current.text = longer;
            }
        }
        out.push_back(current);
    }
    return out;
}

void drawLegend(const std::vector<LegendLine>& lines, DrawingSurface& pb, int x, int y, int bg) {
    pb.SetLineStyle(LineSolid);
    for (const LegendLine& l : lines) {
        const int th = whole(pb.TextHeight(l.text));
        int tx = x;
        if (l.box != -1) {
            // The box is centred on the text's height: with a height of 16 it starts 2 pixels
            // below y.
            const int by = y + (th - kBox) / 2;
            if (l.box == kDottedBox) {
                pb.SetLineStyle(LineDotted);
                pb.SetForeColor(kBlack);
                pb.SetFillStyle(FillTransparent);
            } else {
                pb.SetForeColor(0x404040);
                pb.SetFillColor(l.box);
                pb.SetFillStyle(FillSolid);
            }
            pb.DeviceEllipse(x, by, x + kBox, by + kBox);
            // Line and fill style are put back after each box, or the dotted line would carry over
            // to the boxes that follow.
            pb.SetLineStyle(LineSolid);
            pb.SetFillStyle(FillTransparent);
            tx = x + kIndent;
        }
        if (l.indent) tx = x + kIndent;
        pb.SetForeColor(kBlack);
        pb.SetPoint(tx, y, bg);
        pb.PrintText(l.text);
        // The step of text height plus 3 must stay the same as in measure, otherwise the legend
        // outgrows the space laid out for it.
        y += th + 3;
    }
}

struct LegendSize {
    int w = 0, h = 0;
};

// Three lines of height 15 give 3 * 18 + 2 * 10 = 74 pixels. The margin is added only when there
// are lines, so that an empty legend stays 0 by 0 and LayOutRosePicture can recognise it.
LegendSize measure(const std::vector<LegendLine>& lines, const DrawingSurface& pb) {
    LegendSize s;
    for (const LegendLine& l : lines) s.h += whole(pb.TextHeight(l.text)) + 3;
    if (!lines.empty()) {
        s.w = kLegendWidth;
        s.h += 2 * kGap;
    }
    return s;
}

}  // namespace

std::optional<RoseKind> RoseKindFromCode(const QString& code) {
    // The code must match exactly, including case; an unknown one gives nullopt and not a default
    // kind.
    for (const RoseKindEntry& e : kRoseKinds)
        if (code == QLatin1String(e.code)) return e.kind;
    return std::nullopt;
}

// The result refers to a member of this model, so it must not be kept longer than the model.
// Frequency leaves the switch and is also the answer for a kind outside the enumeration.
const RoseTotals& RoseModel::totals() const {
    switch (settings.kind) {
        case RoseKind::Speed:
            return speed;
        case RoseKind::Concentration:
            return concentration;
        case RoseKind::Frequency:
            break;
    }
    return frequency;
}

// Chooses by settings.kind just as totals() does, so the text belongs to the same table as the
// totals; tableLines follows the same pattern.
RoseTableText RoseModel::tableText(const QLocale& locale) const {
    switch (settings.kind) {
        case RoseKind::Speed:
            return SpeedTableText(speed, locale);
        case RoseKind::Concentration:
            return ConcentrationTableText(concentration, locale);
        case RoseKind::Frequency:
            break;
    }
    return FrequencyTableText(frequency, locale);
}

std::string RoseModel::tableLines(bool header) const {
    switch (settings.kind) {
        case RoseKind::Speed:
            return SpeedTableLines(speed, header);
        case RoseKind::Concentration:
            return ConcentrationTableLines(concentration, header);
        case RoseKind::Frequency:
            break;
    }
    return FrequencyTableLines(frequency, header);
}

RoseModel BuildRoseModel(const RoseIntervals& in, const RoseSettings& settings, const QString& headLine,
                         DayNumber start, DayNumber end, const QLocale& locale) {
    RoseModel m;
    // The settings go in first because totals(), called further down, picks its table by
    // settings.kind.
    m.settings = settings;
    m.headLine = headLine;
    switch (settings.kind) {
        case RoseKind::Frequency: {
            m.frequency = BuildFrequencyTable(in, settings.sectors);
            // The two lists may differ in length; only indices present in both are paired.
            const size_t n = std::min(in.direction.size(), in.speed.size());
            for (size_t i = 0; i < n; ++i) {
                // An interval is dropped when either half is missing, which keeps pairSpeed and
                // pairDirection equally long. Directions 90, NoValue, 180 with speeds 3, 4,
                // NoValue leave the single pair 3 and 90.
                if (in.direction[i] == NoValue || in.speed[i] == NoValue) continue;
                m.pairSpeed.push_back(in.speed[i]);
                m.pairDirection.push_back(in.direction[i]);
            }
            break;
        }
        case RoseKind::Speed:
            m.speed = BuildSpeedTable(in, settings.sectors, settings.bounds);
            break;
        case RoseKind::Concentration:
            m.concentration = BuildConcentrationTable(in, settings.sectors);
            break;
    }
    const RoseTotals& t = m.totals();
    m.footnote = WindRoseFootnote(start, end, t.calm, t.total, locale);
    m.period = WindRosePeriodText(start, end, locale);
    return m;
}

// Needs a model built with RoseKind::Frequency, since the pairs and the calm count used here are
// filled for that kind only.
void FillFrequencyRose(PolarSys& rose, const RoseModel& model, DayNumber start, DayNumber end,
                       const QLocale& locale) {
    WindRoseSeries series;
    series.headLine = model.headLine;
    series.speed = model.pairSpeed;
    series.direction = model.pairDirection;
    series.calm = model.frequency.calm;
    FillWindRose(rose, series, start, end, locale);
    // Set after FillWindRose, so the sector count of the settings is the one that stands.
    rose.setRadRaster(model.settings.sectors);
}

// Without a legend the largest square is centred: 500 by 400 gives side 400 and left 50. With one,
// the side is worked out for both places and the larger wins, a tie going to the place beside. A
// side is never negative, even when the legend is larger than the picture.
RosePictureLayout LayOutRosePicture(int width, int height, int legendW, int legendH) {
    RosePictureLayout l;
    if (legendW <= 0 || legendH <= 0) {
        l.side = std::max(0, std::min(width, height));
        l.left = (width - l.side) / 2;
        l.top = (height - l.side) / 2;
        return l;
    }
    const int besideSide = std::max(0, std::min(height, width - legendW));
    const int belowSide = std::max(0, std::min(width, height - legendH));
    if (besideSide >= belowSide) {
        l.side = besideSide;
        // Centres the square unless the legend would then run off the right edge. For 1000 by 700
        // and a legend 170 wide the side is 700: centring gives 150, but 1000 - 700 - 170 = 130 is
        // taken, and the legend ends exactly at 1000.
        l.left = std::min((width - l.side) / 2, width - l.side - legendW);
        l.top = (height - l.side) / 2;
        l.legendLeft = l.left + l.side;
        l.legendTop = l.top;
    } else {
        // For 400 by 600 and a legend of 170 by 150, beside leaves 230 and below leaves 400, so
        // the legend starts at 400 and ends at 550.
        l.side = belowSide;
        l.left = (width - l.side) / 2;
        l.top = 0;
        l.legendLeft = l.left;
        l.legendTop = l.side;
    }
    return l;
}

RosePictureLayout DrawRosePicture(const RoseModel& m, PolarSys& rose, DrawingSurface& pb) {
    const QLocale locale;
    // Wrapping comes before measuring, as each break adds a line to the height. Both use the
    // target surface, whose fonts decide the text sizes.
    const std::vector<LegendLine> lines = wrapped(legendLines(m, locale), pb);
    const LegendSize legend = measure(lines, pb);
    const int width = whole(pb.SurfaceWidth());
    const int height = whole(pb.SurfaceHeight());
    const RosePictureLayout l = LayOutRosePicture(width, height, legend.w, legend.h);
    const int bg = rose.BgCol();

    AreaSurface square(pb, l.left, l.top, l.side, l.side);
    const bool whole_ = l.left == 0 && l.top == 0 && l.side == width && l.side == height;
    // The surface is cleared when some of it lies outside the square, and before any drawing,
    // since clearing later would wipe the rose.
    if (!whole_) {
        pb.SetBackColor(bg);
        pb.ClearSurface();
    }
    // The colours come from the component for the other kinds too, so all roses share one look.
    RoseFrame frame{m.headLine, bg, rose.FrameColor(), rose.HeadTextColor()};
    const bool noData = m.totals().total == 0;
    switch (m.settings.kind) {
        case RoseKind::Frequency:
            rose.Paint(square);
            if (noData) {
                const QString text = QStringLiteral("Keine Daten");
                square.SetForeColor(kBlack);
                // Positions count from the square's corner, not the surface's. With side 400 and a
                // text 80 wide it starts at 200 - 40 = 160, 12 below the middle.
                square.SetPoint(l.side / 2 - whole(square.TextWidth(text)) / 2, l.side / 2 + 12, bg);
                square.PrintText(text);
            }
            break;
        case RoseKind::Speed: {
            SpeedRoseInput in;
            in.frame = frame;
            in.calmPercent = m.speed.calmPercent();
            in.noData = noData;
            // One list per sector, each then filled in class order: 12 sectors and 4 classes give
            // 12 lists of 4.
            in.percent.resize(static_cast<size_t>(m.speed.sectors));
            for (int k = 0; k < m.speed.sectors; ++k)
                for (size_t c = 0; c < m.speed.classCount(); ++c)
                    in.percent[static_cast<size_t>(k)].push_back(m.speed.percentOf(m.speed.at(k, c)));
            DrawSpeedRose(in, square);
            break;
        }
        case RoseKind::Concentration: {
            ValueRoseInput in;
            in.frame = frame;
            in.noData = noData;
            in.minCount = m.settings.minCount;
            in.unit = m.valueUnit;
            // Value and count are appended together, so an index means the same sector in both.
            // minCount is the one the legend uses to name thin sectors.
            for (const ConcentrationSector& s : m.concentration.sector) {
                in.value.push_back(s.of(m.settings.stat));
                in.count.push_back(s.count);
            }
            DrawValueRose(in, square);
            break;
        }
    }
    // The legend goes onto the whole surface because it lies outside the square; the kGap offset
    // is the left and top half of the margin that measure added.
    if (!lines.empty()) drawLegend(lines, pb, l.legendLeft + kGap, l.legendTop + kGap, bg);
    return l;
}

}  // namespace lumivex
