/*
 * Draws one page of a calendar: titles at the top, a legend at the bottom and a grid of month
 * blocks in the space between. Within a block the order makes the layers: class fills and
 * hatching, then cell lines, then day numbers, values and limit frames. Most distances are
 * multiples of the text height at 9 points, so the layout follows the surface's resolution. Font
 * size, weight and line width are shared state of the surface, and each step that changes them
 * sets them back for the next.
 */
#include "drawing/calendar_chart.h"

#include <algorithm>
#include <cmath>

#include "drawing/chart_parts.h"

namespace lumivex {

namespace {

constexpr SurfaceColor kBlack = 0x000000;
constexpr SurfaceColor kCellLine = 0xC0C0C0;
constexpr SurfaceColor kHatch = 0x808080;

const char* const kWeekdayLetters[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

}  // namespace

std::vector<SurfaceColor> CalendarClassColors(int count) {
    // 0xBBGGRR: green, yellow-green, yellow, orange, red, all light.
    static const SurfaceColor five[] = {0xB0E8B0, 0x90F0D8, 0x80F0FF, 0x70C8FF, 0x8080FF};
    static const SurfaceColor three[] = {0xB0E8B0, 0x80F0FF, 0x8080FF};
    static const SurfaceColor two[] = {0xB0E8B0, 0x8080FF};
    std::vector<SurfaceColor> out;
    // Two and three classes have their own tables so that the last one is still red. Four take the
    // first four of five and end at orange; beyond five, red repeats.
    const SurfaceColor* from = count == 2 ? two : count == 3 ? three : five;
    for (int k = 0; k < count; ++k) out.push_back(count == 1 ? five[0] : from[std::min(k, 4)]);
    return out;
}

void DrawCalendarChart(DrawingSurface& s, const CalendarChart& c, size_t first) {
    const double W = s.SurfaceWidth(), H = s.SurfaceHeight();
    s.SetFillStyle(FillSolid);
    s.FillBox(0, 0, W, H, 0xFFFFFF);
    s.SetForeColor(kBlack);
    s.SetLineStyle(LineSolid);
    s.SetFontBold(false);
    s.SetFontSize(9);
    // Measured after size and weight are set, because the layout below is built on it.
    const double th = s.TextHeight(QStringLiteral("Ag"));
    const int lw = ChartLineWidth(s);
    const double m = th;

    DrawChartTitles(s, c.title, c.subtitle, m, th);

    // The legend: one line at the bottom.
    const double legendY = H - th * 1.6;
    // lx is the left edge of the next legend entry and moves on by box, gaps and text width, so
    // absent entries leave no hole.
    double lx = m;
    const double box = th * 0.9;
    for (size_t k = 0; k < c.classLabels.size() && k < c.classColors.size(); ++k) {
        s.FillBox(lx, legendY, lx + box, legendY + box, c.classColors[k]);
        DrawChartBox(s, lx, legendY, lx + box, legendY + box, kCellLine);
        s.SetTextPosition(lx + box + th * 0.3, legendY);
        s.PrintTextInline(c.classLabels[k]);
        lx += box + th * 1.3 + s.TextWidth(c.classLabels[k]);
    }
    if (!c.notCountedLabel.isEmpty()) {
        DrawChartHatch(s, lx, legendY, lx + box, legendY + box, box / 3, kHatch);
        DrawChartBox(s, lx, legendY, lx + box, legendY + box, kCellLine);
        s.SetTextPosition(lx + box + th * 0.3, legendY);
        s.PrintTextInline(c.notCountedLabel);
        lx += box + th * 1.3 + s.TextWidth(c.notCountedLabel);
    }
    if (!c.over1Label.isEmpty()) {
        // The same triple width as the frame around a day over the limit, so the legend shows what
        // the cells show.
        s.SetLineWidth(lw * 3);
        DrawChartBox(s, lx, legendY, lx + box, legendY + box, kBlack);
        s.SetLineWidth(lw);
        s.SetTextPosition(lx + box + th * 0.3, legendY);
        s.PrintTextInline(c.over1Label);
    }

    // The test comes before the subtraction, which is unsigned and would wrap for a first beyond
    // the end. With a count of 0 the layout still gets one column and row, which places the
    // no-data box.
    const size_t count =
        first < c.months.size() ? std::min<size_t>(kCalendarMonthsPerPage, c.months.size() - first) : 0;
    // Up to four months share one row and its full width; six give 4 columns and (6 + 3) / 4 = 2
    // rows.
    const int cols = count <= 1 ? 1 : count <= 4 ? static_cast<int>(count) : 4;
    const int rows = std::max(1, static_cast<int>((count + 3) / 4));
    const double top = m * 0.6 + th * 3.4;
    const double gridBottom = legendY - th * 0.8;
    const double gap = th;
    const double blockW = (W - 2 * m - gap * (cols - 1)) / cols;
    const double blockH = (gridBottom - top - gap * (rows - 1)) / rows;
    if (blockW <= 0 || blockH <= 0) return;
    // A block: heading, weekday row, six week rows, the footer.
    const double cellW = blockW / 7;
    // Of the 3.6 text heights taken off, 2.4 hold the heading and weekday row above the cells and
    // 1.2 the footer below.
    const double cellH = (blockH - th * 3.6) / 6;
    s.SetLineWidth(lw);
    for (size_t i = 0; i < count; ++i) {
        const CalendarChartMonth& month = c.months[first + i];
        const double bx = m + static_cast<double>(static_cast<int>(i) % cols) * (blockW + gap);
        const double by = top + static_cast<double>(static_cast<int>(i) / cols) * (blockH + gap);
        s.SetFontBold(true);
        DrawCentredText(s, bx + blockW / 2, by, month.heading);
        s.SetFontBold(false);
        for (int d = 0; d < 7; ++d)
            DrawCentredText(s, bx + cellW * (d + 0.5), by + th * 1.2, QLatin1String(kWeekdayLetters[d]));
        const double gy = by + th * 2.4;
        // firstWeekday counts from 0 for Monday. In a month that starts on Wednesday (2), day 1
        // has slot 2 and day 6 slot 7, the first column of the second row. The worst case, 31 days
        // from a Sunday, ends at slot 36 in row 5, hence six rows.
        auto cellOf = [&](int dayOfMonth, double& x, double& y) {
            const int slot = month.firstWeekday + dayOfMonth - 1;
            x = bx + cellW * (slot % 7);
            y = gy + cellH * (slot / 7);
        };
        // Blank cells of the month outside the period: only their lines.
        std::vector<SurfaceSegment> lines;
        // Lines are collected for every day of the month, but drawn after the fills, which would
        // otherwise cover them.
        for (int d = 1; d <= month.daysInMonth; ++d) {
            double x, y;
            cellOf(d, x, y);
            lines.push_back({x, y, x + cellW, y});
            lines.push_back({x, y + cellH, x + cellW, y + cellH});
            lines.push_back({x, y, x, y + cellH});
            lines.push_back({x + cellW, y, x + cellW, y + cellH});
        }
        s.SetFontSize(cellH > th * 2.2 ? 8 : 7);
        const double sth = s.TextHeight(QStringLiteral("Ag"));
        for (const CalendarChartDay& day : month.days) {
            double x, y;
            cellOf(day.dayOfMonth, x, y);
            // A class without a colour, negative ones included, leaves the cell white.
            if (day.valueClass >= 0 && static_cast<size_t>(day.valueClass) < c.classColors.size())
                s.FillBox(x, y, x + cellW, y + cellH, c.classColors[static_cast<size_t>(day.valueClass)]);
            if (!day.counted) DrawChartHatch(s, x, y, x + cellW, y + cellH, cellW / 5, kHatch);
        }
        s.DrawLines(lines, kCellLine);
        // A second pass over the days, so that text and frames lie on top of the cell lines.
        for (const CalendarChartDay& day : month.days) {
            double x, y;
            cellOf(day.dayOfMonth, x, y);
            s.SetTextPosition(x + sth * 0.2, y + sth * 0.05);
            s.PrintTextInline(QString::number(day.dayOfMonth));
            // A lower row has no room for the value beneath the day number and shows the number
            // alone.
            if (!day.valueText.isEmpty() && cellH > sth * 1.9) {
                s.SetFontBold(true);
                // A long value in a narrow cell: a smaller size, so that it
                // stays inside its day.
                const double size = s.FontSize();
                // Measured in bold, as it is printed. Shrinking stops at 5 points even if the text
                // is still too wide.
                while (s.FontSize() > 5 && s.TextWidth(day.valueText) > cellW * 0.95)
                    s.SetFontSize(s.FontSize() - 1);
                DrawCentredText(s, x + cellW / 2, y + cellH - sth * 1.1, day.valueText);
                s.SetFontSize(size);
                s.SetFontBold(false);
            }
            if (day.overLimit1) {
                s.SetLineWidth(lw * 3);
                // Half the frame's width: with lw 2 the line is 6 wide and is moved in by 3, which
                // keeps a line centred on its path inside its own cell.
                const double in = lw * 1.5;
                DrawChartBox(s, x + in, y + in, x + cellW - in, y + cellH - in, kBlack);
                s.SetLineWidth(lw);
            }
        }
        // Back to 9 points for the footer and the next block's heading. The footer stands below
        // six rows even if the month fills fewer, so footers in a row of blocks line up.
        s.SetFontSize(9);
        s.SetTextPosition(bx, gy + cellH * 6 + th * 0.2);
        s.PrintTextInline(month.footer);
    }
    // Comes last, as its white box has to cover the grid behind the text.
    if (c.empty) {
        s.SetFontSize(11);
        const double tw = s.TextWidth(QString::fromUtf8(kNoDataText));
        const double cy = (top + gridBottom) / 2;
        s.FillBox(W / 2 - tw / 2 - th, cy - th, W / 2 + tw / 2 + th, cy + th * 1.2, 0xFFFFFF);
        DrawCentredText(s, W / 2, cy - th / 2, QString::fromUtf8(kNoDataText));
        s.SetFontSize(9);
    }
}

}  // namespace lumivex
