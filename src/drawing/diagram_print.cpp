#include "drawing/diagram_print.h"

#include <QLocale>
#include <cmath>

#include "util/pattern_format.h"
#include "util/rounding.h"

namespace lumivex {
namespace {

constexpr double kStrip = 20;  // height of the free strip above y = 0
constexpr int kDataLineWidth = 5;
constexpr double kPrintFontPoints = 10;
constexpr SurfaceColor kLimit1Color = 0x008000;
constexpr SurfaceColor kLimit2Color = 0x0000C0;
constexpr SurfaceColor kMeanColor = 0x500050;

// Integer division cut towards zero, on whole-number doubles.
double idiv(double a, double b) {
    return std::trunc(a / b);
}

Error printError(DiagramPrintError e, const QString& text) {
    return Error(e, text);
}

}  // namespace

Result<DiagramPrintOutcome> PrintLineDiagram(DrawingSurface& pr, const LineDiagramSettings& s,
                                             const DiagData& data, int dataCount, bool lastPage) {
    // Millimetres between the plot's right edge and the second axis' labels.
    constexpr double kSecondAxisGap = 2;
    DiagramFrame f = kPrintFrame;
    if (pr.PrinterName().isEmpty())
        return printError(DiagramPrintError::NoPrinter, QStringLiteral("Kein Drucker verfügbar."));

    // Page set-up.
    pr.SetUnitsMillimetres();
    pr.SetLandscape();
    const double SW = pr.SurfaceWidth();
    const double SH = pr.SurfaceHeight();
    if (!(SW > f.left + f.right) || !(SH > f.top + f.bottom))
        return printError(DiagramPrintError::PageTooSmall,
                          QStringLiteral("Die Druckseite ist zu klein für das Diagramm."));
    pr.SetUserScale(0, -kStrip, SW, SH);
    pr.SetFontSize(kPrintFontPoints);

    // Geometry with the page's own bottom edge.
    pr.SetLineStyle(LineSolid);
    const double W = roundHalfEven(pr.SurfaceWidth());
    const double H = roundHalfEven(pr.SurfaceHeight() - kStrip);
    f = secondAxisFrame(pr, f, kSecondAxisGap, H, s, data, dataCount);
    const LineDiagramGeometry g = computeLineGeometry(f, W, H, s, data, dataCount);
    // A reversed manual range is drawn upside down, as on screen; only values
    // that cannot be mapped at all stop the printout.
    if (!std::isfinite(g.scale.xs()) || !std::isfinite(g.scale.ys()) || !std::isfinite(g.y.low) ||
        !std::isfinite(g.y.high))
        return printError(DiagramPrintError::BadRange,
                          QStringLiteral("Der Wertebereich des Diagramms ist ungültig."));

    DiagramPrintOutcome out;
    out.layout.W = W;
    out.layout.H = H;
    out.stored = {g.y2.low, g.y2.high};
    const double yLow = g.y.low, yHigh = g.y.high;
    const double right = W - f.right;

    // Data pass, thick.
    pr.SetLineWidth(kDataLineWidth);
    DataPassOptions opt;
    opt.seriesChangeBeforeXLow = true;
    const DataPassResult pass = runDataPass(pr, g, s, data, opt);
    out.legend = {pass.means, pass.minima, pass.maxima};
    pr.SetLineWidth(1);

    // Margins painted over, bottom axis and top border.
    paintMarginsAndAxis(pr, f, W, H, s);

    // Y grid, labels (not rounded on paper) and unit.
    const YAxisStep step = yAxisStep(g.gridLines, yLow, yHigh);
    pr.SetLineStyle(LineDotted);
    pr.SetForeColor(s.Y1axe);
    const double unitHeight = pr.TextHeight(s.Einheit);
    const QLocale locale;
    for (double gv : yGridValues(step, yLow, yHigh)) {
        const double y = g.scale.Y(gv);
        pr.DrawLine(f.left, y, right, y, s.Y1axe);
        const QString label = formatNumberPattern(gv, step.pattern, locale) + u' ';
        if (unitHeight + f.top < y) {
            pr.SetTextPosition(yLabelLeft(f.left, pr.TextWidth(label)), y - 2);
            pr.PrintText(label);
        }
    }
    {
        const QString label = s.Einheit + u' ';
        pr.SetTextPosition(yLabelLeft(f.left, pr.TextWidth(label)), f.top - 2);
        pr.PrintText(label);
    }

    // Limit lines and mean line.
    pr.SetLineStyle(LineSolid);
    for (auto [h, c] : {std::pair{s.Hilfslinie1, kLimit1Color}, std::pair{s.Hilfslinie2, kLimit2Color}}) {
        if (h != 0 && yLow <= h && h <= yHigh) pr.DrawLine(f.left, g.scale.Y(h), right, g.scale.Y(h), c);
    }
    if (s.showMittel && g.stats.count > 0) {
        const double mean = g.stats.sum / double(g.stats.count);
        pr.DrawLine(f.left, g.scale.Y(mean), right, g.scale.Y(mean), kMeanColor);
    }

    // The two free texts inside the plot.
    pr.SetLineStyle(LineDotted);
    if (!s.RichtungRein.isEmpty()) {
        pr.SetTextPosition(30, 27);
        pr.PrintText(s.RichtungRein);
    }
    if (!s.RichtungRaus.isEmpty()) {
        pr.SetTextPosition(30, H - 29);
        pr.PrintText(s.RichtungRaus);
    }

    // Right-edge texts; a value without a following text prints nothing.
    for (const RightEdgeMark& m : rightEdgeMarks(achseTextItems(s.AchseText), g.scale, yLow, yHigh)) {
        pr.DrawLine(right, m.y, right + 4, m.y, s.Y1axe);
        pr.SetTextPosition(right + 5, m.y - 5);
        pr.PrintText(m.text);
    }

    // The second channel's own axis.
    if (s.SecondAxis && g.secondPresent) drawSecondAxis(pr, g, s, kSecondAxisGap, -2, f.top - 2, true);

    // Sum text and legend on the line below the title band.
    const double h1 = pr.TextHeight(s.HeadLine);
    out.layout.legendY = h1 + 10;
    const double ly = out.layout.legendY;
    if (s.DiagTyp == 2) {
        const QString text = QStringLiteral("Niederschlagssumme = ") +
                             formatNumberPattern(pass.barSum, QStringLiteral("########0.0#"), locale);
        pr.SetTextPosition(right - pr.TextWidth(text), ly);
        pr.PrintText(text);
    }
    pr.SetFontEmphasis(true);
    struct LegendPart {
        bool on;
        const char* text;
        SurfaceColor color;
        double at;  // share of the width right of the left margin
    };
    const LegendPart parts[] = {
        {out.legend.means, "Mittelwerte", 0x000000, 0.5},
        {out.legend.minima, "Minima", 0xFF0000, 0.25},
        {out.legend.maxima, "Maxima", 0x0000FF, 0.75},
    };
    // With a second channel the legend names both channels in their
    // curves' colours.
    struct ChannelLegend {
        const QString& text;
        SurfaceColor color;
        double at;
    };
    const ChannelLegend channels[] = {{s.Legend1, s.D1, 0.25}, {s.Legend2, s.D2, 0.75}};
    if (s.SecondAxis && g.secondPresent) {
        for (const ChannelLegend& c : channels) {
            if (c.text.isEmpty()) continue;
            const double half = idiv(roundHalfEven(pr.TextWidth(c.text)), 2);
            pr.SetPoint(f.left + (W - f.left) * c.at - 13 - half, ly, s.BgCol);
            pr.SetForeColor(c.color);
            pr.PrintText(c.text);
        }
    }
    for (const LegendPart& p : parts) {
        if (!p.on) continue;
        const QString text = QString::fromLatin1(p.text);
        const double half = idiv(roundHalfEven(pr.TextWidth(text)), 2);
        const double base = p.at == 0.5 ? idiv(W - f.left, 2) : (W - f.left) * p.at;
        pr.SetPoint(f.left + base - 13 - half, ly, s.BgCol);
        pr.SetForeColor(p.color);
        pr.PrintText(text);
    }
    pr.SetFontEmphasis(false);

    // Left and right border.
    drawSideBorders(pr, f, W, H, s);

    // X grid and labels.
    pr.SetLineStyle(LineDotted);
    pr.SetForeColor(s.Xaxe);
    const QString timePattern = QStringLiteral("hh:mm");
    const QString datePattern = QStringLiteral("dd/mm/yy");
    for (const XTick& t : xTicks(g.span, g.xStep.step, g.scale.xs(), f.minXLabelSpacing, g.monthly)) {
        const double x = f.left + t.x;
        pr.DrawLine(x, f.top, x, H - 18, s.Xaxe);
        const QString ts = formatDatePattern(s.XLow + t.u, timePattern, locale);
        pr.SetTextPosition(x - idiv(roundHalfEven(pr.TextWidth(ts)), 2), H - 16);
        pr.PrintText(ts);
        const QString ds = formatDatePattern(s.XLow + t.u, datePattern, locale);
        pr.SetTextPosition(x - idiv(roundHalfEven(pr.TextWidth(ds)), 2), H - 10);
        pr.PrintText(ds);
    }

    // Title band and the two title lines.
    pr.SetLineStyle(LineSolid);
    const double w1 = roundHalfEven(pr.TextWidth(s.HeadLine));
    pr.FillBox(0, 0, W - 1, h1 + 9, s.FrameColor);
    pr.SetFontBold(true);
    pr.SetTextPosition(idiv(W - w1, 2), 2);
    pr.SetForeColor(s.HeadTextColor);
    pr.PrintText(s.HeadLine);
    const double w2 = roundHalfEven(pr.TextWidth(s.HeadLine2));
    pr.SetTextPosition(idiv(W - w2, 2), 7);
    pr.PrintText(s.HeadLine2);

    // Frame; white top strip with the centre mark.
    pr.DrawLine(0, 0, 0, H - 1, s.FrameColor);
    pr.DrawLine(0, H - 1, W - 1, H - 1, s.FrameColor);
    pr.DrawLine(W - 1, 0, W - 1, H - 1, s.FrameColor);
    pr.FillBox(0, -kStrip, W - 1, 0, 0xFFFFFF);
    pr.DrawLine(W / 2, -kStrip, W / 2, -15, s.FrameColor);

    // Regular weight again, then the next page or the end of the document.
    pr.SetFontBold(false);
    if (lastPage)
        pr.EndDocument();
    else
        pr.NewPage();
    return out;
}

}  // namespace lumivex
