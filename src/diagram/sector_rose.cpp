/*
 * Draws two kinds of wind-rose diagram on a DrawingSurface: stacked percentages per speed class
 * around a calm hub, and one value per sector with its sample count. Both take the layout from
 * layOut, then clear the surface, choose a round scale from the largest sector and paint grid,
 * wedges, labels and finally the frame. The order matters because later steps paint over earlier
 * ones. Sector 0 is centred on north and the others follow clockwise. The returned geometry lets
 * the caller relate surface points to the rose.
 */
#include "diagram/sector_rose.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>

#include "drawing/drawing_surface.h"
#include "util/locale_number.h"
#include "util/rounding.h"

namespace lumivex {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kBlack = 0x000000;
constexpr int kGrey = 0x808080;
constexpr int kOutline = 0x404040;
constexpr int kValueOutline = 0x5A3214;  // its dark shade
// Far end of a ray handed to DevicePie: only its direction counts, and a
// distant point keeps rounding from turning it.
constexpr double kRayLength = 10000;

int whole(double v) {
    return static_cast<int>(roundHalfEven(v));
}

// Packs blue into the high byte and red into the low one, so (255, 255, 178) becomes 0xB2FFFF.
// Parts outside 0 to 255 would spill into their neighbours.
int bgr(int r, int g, int b) {
    return (b << 16) | (g << 8) | r;
}

// What both roses share: the square, the title band, the letters, the rings.
struct Square {
    int side = 0;
    int headH = 0;
    int xc = 0, yc = 0;
    int radius = 0;
};

// The rose fills a square at the surface's top left, as large as the shorter side. On 400 x 300
// with a text height of 13: side 300, headH 20, centre (150, 160), radius 128 x 0.84 = 107.52,
// rounded to 108.
Square layOut(const RoseFrame& frame, DrawingSurface& pb) {
    Square q;
    q.side = whole(std::min(pb.SurfaceWidth(), pb.SurfaceHeight()));
    q.headH = whole(pb.TextHeight(frame.headLine) + 7);
    q.xc = q.side / 2;
    q.yc = (q.side - q.headH) / 2 + q.headH;
    // Room outside the outer ring for the compass letters and the counts.
    q.radius = std::max(0, whole(((q.side - q.headH) / 2 - 12) * 0.84));
    return q;
}

// Angle on the surface of a direction in degrees: north up, clockwise.
double screenAngle(double degrees) {
    // The surface's y grows downwards, so increasing angles turn clockwise by themselves and only
    // north needs moving: 0 degrees becomes -pi/2 (up), 90 becomes 0 (right).
    return (degrees - 90.0) * kPi / 180.0;
}

void circle(DrawingSurface& pb, int xc, int yc, int r) {
    pb.DeviceEllipse(xc - r, yc - r, xc + r, yc + r);
}

// The wedge of sector k of n, radius r: from the sector's lower bound
// clockwise to its upper bound.
void wedge(DrawingSurface& pb, const Square& q, int k, int n, int r) {
    // Half a width to each side centres sector 0 on north: with n = 8 it runs from -22.5 to 22.5
    // degrees. The upper bound's ray is passed first; swapping the two rays would select the rest
    // of the circle.
    const double width = 360.0 / n;
    const double a1 = screenAngle(k * width - width / 2);
    const double a2 = screenAngle(k * width + width / 2);
    pb.DevicePie(q.xc - r, q.yc - r, q.xc + r, q.yc + r, whole(q.xc + kRayLength * std::cos(a2)),
                 whole(q.yc + kRayLength * std::sin(a2)), whole(q.xc + kRayLength * std::cos(a1)),
                 whole(q.yc + kRayLength * std::sin(a1)));
}

// Also resets line style, pen colour and fill, so that settings left by an earlier drawing do not
// leak into the rose.
void background(const RoseFrame& frame, DrawingSurface& pb) {
    pb.SetBackColor(frame.BgCol);
    pb.ClearSurface();
    pb.SetLineStyle(LineSolid);
    pb.SetForeColor(kBlack);
    pb.SetFillStyle(FillTransparent);
}

void grid(DrawingSurface& pb, const Square& q, int inner, const RoseScale& scale) {
    pb.SetForeColor(kGrey);
    pb.SetFillStyle(FillTransparent);
    // The rings divide the span between hub and outer radius evenly: inner 12, radius 100 and 4
    // rings give 34, 56, 78 and 100. Dividing by a double avoids integer truncation.
    for (int i = 1; i <= scale.rings; ++i)
        circle(pb, q.xc, q.yc, inner + whole((q.radius - inner) * i / double(scale.rings)));
    for (int i = 0; i < 8; ++i) {
        const double a = screenAngle(i * 45.0);
        pb.DeviceMoveTo(q.xc + whole(inner * std::cos(a)), q.yc + whole(inner * std::sin(a)));
        pb.DeviceLineTo(q.xc + whole(q.radius * std::cos(a)), q.yc + whole(q.radius * std::sin(a)));
    }
}

// The ring labels right of the north spoke, each on a patch of the
// background so that it reads over the wedges.
void ringLabels(DrawingSurface& pb, const Square& q, int inner, const RoseScale& scale, const QString& unit,
                int bg) {
    pb.SetForeColor(kBlack);
    const double step = scale.top / scale.rings;
    for (int i = 1; i <= scale.rings; ++i) {
        const QString text = localeNumberText(step * i, QLocale(), 6) + unit;
        // Same formula as in grid, so that each label sits on its ring; both have to change
        // together.
        const int r = inner + whole((q.radius - inner) * i / double(scale.rings));
        const int tw = whole(pb.TextWidth(text));
        const int th = whole(pb.TextHeight(text));
        const int x = q.xc + 3;
        const int y = q.yc - r - th / 2;
        pb.FillBox(x, y, x + tw, y + th - 1, bg);
        pb.SetPoint(x, y, bg);
        pb.PrintText(text);
    }
}

void centredText(DrawingSurface& pb, int xc, int y, const QString& text, int bg) {
    pb.SetForeColor(kBlack);
    pb.SetPoint(xc - whole(pb.TextWidth(text)) / 2, y, bg);
    pb.PrintText(text);
}

// Compass letters, frame and title band as the component draws them.
void frameAndLetters(const RoseFrame& frame, DrawingSurface& pb, const Square& q) {
    pb.SetForeColor(kBlack);
    const int savedSize = whole(pb.FontSize());
    const bool savedBold = pb.FontBold();
    // The letters grow with the square: side 300 gives size 7, and from side 480 size 12 is
    // reached and they turn bold.
    const int fs = q.side / 40;
    if (fs > 11) pb.SetFontBold(true);
    pb.SetFontSize(std::max(fs, 1));
    pb.SetPoint(q.side / 2 - 3, fs / 2 + q.headH, frame.BgCol);
    pb.PrintText(QStringLiteral("N"));
    pb.SetPoint(q.side / 2 - 3, q.side - fs - 10, frame.BgCol);
    pb.PrintText(QStringLiteral("S"));
    pb.SetPoint(9, q.yc - fs / 2, frame.BgCol);
    pb.PrintText(QStringLiteral("W"));
    pb.SetPoint(q.side - 18, q.yc - fs / 2, frame.BgCol);
    pb.PrintText(QStringLiteral("E"));
    pb.SetFontSize(savedSize);
    pb.SetFontBold(savedBold);

    // Left, bottom and right edges only; the title band's box forms the top edge.
    pb.DrawLine(0, 0, 0, q.side - 1, frame.FrameColor);
    pb.DrawLine(0, q.side - 1, q.side - 1, q.side - 1, frame.FrameColor);
    pb.DrawLine(q.side - 1, 0, q.side - 1, q.side - 1, frame.FrameColor);
    pb.FillBox(0, 0, q.side - 1, q.headH, frame.FrameColor);
    // Bold has to be on before the title is measured, or it would be centred by the narrower
    // normal width.
    pb.SetFontBold(true);
    pb.SetPoint((q.side - whole(pb.TextWidth(frame.headLine))) / 2, 3, frame.FrameColor);
    pb.SetForeColor(frame.HeadTextColor);
    pb.PrintText(frame.headLine);
    pb.SetFontBold(false);
    pb.SetForeColor(kBlack);
}

// At 40 the letter size side / 40 is still 1. On a smaller square both roses return their geometry
// without touching the surface.
constexpr int kLeastSide = 40;

}  // namespace

int SpeedClassColor(size_t i, size_t n) {
    // Light yellow to dark red: lightness falls steadily along the ramp.
    static constexpr std::array<std::array<int, 3>, 5> ramp{
        {{255, 255, 178}, {254, 204, 92}, {253, 141, 60}, {227, 26, 28}, {128, 0, 38}}};
    // A single class has no place along the ramp and would divide by zero below, so it gets the
    // middle colour.
    if (n <= 1) return bgr(ramp[2][0], ramp[2][1], ramp[2][2]);
    // Maps the class to a position from 0 to 4 on the ramp, clamping an index past the end. For i
    // = 1 of n = 4, t is 1.33: a third of the way from ramp[1] to ramp[2], giving (254, 183, 81).
    const double t = static_cast<double>(std::min(i, n - 1)) / static_cast<double>(n - 1) * (ramp.size() - 1);
    // The last class has t = 4; capping lo at 3 makes f = 1 and keeps lo + 1 inside the array.
    const size_t lo = std::min(static_cast<size_t>(t), ramp.size() - 2);
    const double f = t - static_cast<double>(lo);
    std::array<int, 3> c{};
    for (size_t j = 0; j < 3; ++j) c[j] = whole(ramp[lo][j] + (ramp[lo + 1][j] - ramp[lo][j]) * f);
    return bgr(c[0], c[1], c[2]);
}

RoseScale NiceRoseScale(double largest) {
    // The negated test also catches NaN. Callers divide by the top and rings of what comes back,
    // so RoseScale's default members have to be nonzero.
    if (!(largest > 0) || !std::isfinite(largest)) return {};
    constexpr std::array<double, 4> mantissas{1, 2, 2.5, 5};
    // Starts one decade below the largest value and takes the first step needing at most 6 rings.
    // For 23, power is 1: steps 1, 2 and 2.5 need 23, 12 and 10 rings, step 5 needs 5, so the top
    // is 25.
    double power = std::pow(10.0, std::floor(std::log10(largest)) - 1);
    for (int guard = 0; guard < 8; ++guard, power *= 10) {
        for (double m : mantissas) {
            const double step = m * power;
            // The small subtraction keeps rounding noise from adding a ring: a quotient of
            // 6.0000000001 stays at 6 instead of becoming 7 and being rejected.
            const int rings = std::max(1, static_cast<int>(std::ceil(largest / step - 1e-9)));
            if (rings <= 6) return RoseScale{rings * step, rings};
        }
    }
    return RoseScale{largest, 1};
}

SectorRoseGeometry DrawSpeedRose(const SpeedRoseInput& in, DrawingSurface& pb) {
    const Square q = layOut(in.frame, pb);
    SectorRoseGeometry g{q.xc, q.yc, q.radius, 0};
    if (q.side < kLeastSide) return g;
    background(in.frame, pb);
    const int n = static_cast<int>(in.percent.size());
    // The scale follows the largest sector sum, not the largest single class, because the classes
    // are stacked.
    double largest = 0;
    for (const std::vector<double>& row : in.percent) {
        double sum = 0;
        for (double p : row) sum += p;
        largest = std::max(largest, sum);
    }
    const RoseScale scale = NiceRoseScale(largest);
    const int inner = whole(q.radius * 0.12);
    g.inner = inner;
    // Zero percent lies on the hub's edge and scale.top on the outer ring. With inner 12, radius
    // 100 and top 20, 5 percent gives 12 + 22 = 34.
    const auto radiusOf = [&](double p) { return inner + whole((q.radius - inner) * p / scale.top); };

    grid(pb, q, inner, scale);
    // Each sector's classes stacked outwards: the outermost sum first, each
    // inner one painted over it.
    pb.SetForeColor(kOutline);
    pb.SetFillStyle(FillSolid);
    for (int k = 0; k < n; ++k) {
        const std::vector<double>& row = in.percent[static_cast<size_t>(k)];
        std::vector<double> cumulative(row.size());
        double sum = 0;
        // A row of 5, 0, 3 gives the sums 5, 5, 8. Class 2 is then painted out to 8, class 1 is
        // skipped as it has no band of its own, and class 0 covers the inside out to 5.
        for (size_t c = 0; c < row.size(); ++c) cumulative[c] = sum += row[c];
        for (size_t c = row.size(); c-- > 0;) {
            if (row[c] <= 0) continue;
            pb.SetFillColor(SpeedClassColor(c, row.size()));
            wedge(pb, q, k, n, radiusOf(cumulative[c]));
        }
    }
    pb.SetForeColor(kBlack);
    pb.SetFillColor(in.frame.BgCol);
    pb.SetFillStyle(FillSolid);
    // The wedges start at the centre; this disc covers their tips, so the visible bands begin at
    // inner, where radiusOf puts zero.
    circle(pb, q.xc, q.yc, inner);
    pb.SetFillStyle(FillTransparent);
    const QString calm =
        localeNumberText(std::round(in.calmPercent * 10) / 10, QLocale(), 6) + QStringLiteral(" %");
    const int th = whole(pb.TextHeight(calm));
    // A calm text too wide for the hub is left out rather than run over the wedges.
    if (pb.TextWidth(calm) < 2 * inner) centredText(pb, q.xc, q.yc - th / 2, calm, in.frame.BgCol);
    ringLabels(pb, q, inner, scale, QStringLiteral(" %"), in.frame.BgCol);
    if (in.noData) centredText(pb, q.xc, q.yc + inner + 4, QStringLiteral("Keine Daten"), in.frame.BgCol);
    frameAndLetters(in.frame, pb, q);
    return g;
}

SectorRoseGeometry DrawValueRose(const ValueRoseInput& in, DrawingSurface& pb) {
    const Square q = layOut(in.frame, pb);
    SectorRoseGeometry g{q.xc, q.yc, q.radius, 0};
    if (q.side < kLeastSide) return g;
    background(in.frame, pb);
    const int n = static_cast<int>(in.value.size());
    double largest = 0;
    // Count and value are read by the same index, so count needs at least as many entries. Empty
    // or non-finite sectors are ignored here just as they are when drawing, and cannot stretch the
    // scale.
    for (int k = 0; k < n; ++k)
        if (in.count[static_cast<size_t>(k)] > 0 && std::isfinite(in.value[static_cast<size_t>(k)]))
            largest = std::max(largest, in.value[static_cast<size_t>(k)]);
    const RoseScale scale = NiceRoseScale(largest);
    // There is no hub, so values are measured from the centre. The minimum of 1 keeps a tiny wedge
    // for a zero or negative value, which still has a count to show.
    const auto radiusOf = [&](double v) {
        return std::max(1, whole(q.radius * std::max(v, 0.0) / scale.top));
    };

    grid(pb, q, 0, scale);
    // Without sectors the loop does not run, but the width is computed anyway and must not divide
    // by zero.
    const double width = 360.0 / std::max(n, 1);
    for (int k = 0; k < n; ++k) {
        const size_t count = in.count[static_cast<size_t>(k)];
        const double v = in.value[static_cast<size_t>(k)];
        if (count == 0 || !std::isfinite(v)) continue;
        // A sector with fewer than minCount samples is drawn as a dotted outline without fill, so
        // it stands apart from the better supported ones.
        const bool few = count < in.minCount;
        pb.SetLineStyle(few ? LineDotted : LineSolid);
        pb.SetForeColor(few ? kBlack : kValueOutline);
        pb.SetFillColor(kValueRoseFill);
        pb.SetFillStyle(few ? FillTransparent : FillSolid);
        const int r = radiusOf(v);
        wedge(pb, q, k, n, r);
        // The count beyond the wedge's end, on the sector's middle.
        const QString text = QString::number(count);
        const double a = screenAngle(k * width);
        const int tw = whole(pb.TextWidth(text));
        const int th = whole(pb.TextHeight(text));
        // Distance to the text's centre: wedge radius, a gap of 4 and half the text height. For r
        // = 50 and th = 12 that is 60.
        const double d = r + 4 + th / 2.0;
        pb.SetLineStyle(LineSolid);
        pb.SetForeColor(kBlack);
        pb.SetPoint(whole(q.xc + d * std::cos(a)) - tw / 2, whole(q.yc + d * std::sin(a)) - th / 2,
                    in.frame.BgCol);
        pb.PrintText(text);
    }
    // The last drawn sector may have left a solid fill.
    pb.SetLineStyle(LineSolid);
    pb.SetFillStyle(FillTransparent);
    ringLabels(pb, q, 0, scale, in.unit.isEmpty() ? QString() : QStringLiteral(" ") + in.unit,
               in.frame.BgCol);
    if (in.noData) centredText(pb, q.xc, q.yc + 4, QStringLiteral("Keine Daten"), in.frame.BgCol);
    frameAndLetters(in.frame, pb, q);
    return g;
}

}  // namespace lumivex
