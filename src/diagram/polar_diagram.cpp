/*
 * Turns a list of speed and direction pairs into a wind rose on a drawing surface. The PolarSys
 * overload gathers settings and item views into a plain input struct; the other overload draws
 * from that alone and returns the geometry, which then goes back into the component's state.
 * Sectors are counted before pies and ring labels are drawn, because both are scaled from the
 * largest sector. Later shapes cover earlier ones, and the title band comes last.
 */
#include "diagram/polar_diagram.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "diagram/polar_sys.h"
#include "drawing/drawing_surface.h"
#include "util/pattern_format.h"
#include "util/rounding.h"

namespace lumivex {

namespace {

constexpr double kFullTurn = PolarSys::kFullTurn;
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0x0000FF;
constexpr int kYellow = 0x00FFFF;

// whole(): nearest whole pixel, halves to the even neighbour.
int whole(double v) {
    return static_cast<int>(roundHalfEven(v));
}

// Number of items the item arrays really hold.
size_t usableItems(std::span<const double> speed, std::span<const double> direction, long listCount) {
    // A count of zero or less must leave here: cast to size_t, -1 would become a huge number and
    // the array sizes would win the min.
    if (listCount <= 0) return 0;
    return std::min({static_cast<size_t>(listCount), speed.size(), direction.size()});
}

}  // namespace

std::vector<long> PolarSectorCounts(int RadRaster, std::span<const double> speed,
                                    std::span<const double> direction, long listCount) {
    if (RadRaster < 1) return {};
    std::vector<long> counts(static_cast<size_t>(RadRaster) + 1, 0);
    const double stepA = kFullTurn / RadRaster;
    const double halfA = stepA / 2;
    const size_t n = usableItems(speed, direction, listCount);
    for (size_t i = 0; i < n; ++i) {
        if (speed[i] < kCalmSpeed) continue;
        // The half sector added here moves the borders to multiples of stepA, so that floor can
        // pick the sector. With 12 sectors stepA is 0.5236: direction 6.1 becomes 6.3618, wraps to
        // 0.0786 and lands in sector 0, together with direction 0.1.
        const double w = PolarSys::NormWinkel(direction[i] + halfA);
        if (!std::isfinite(w)) continue;  // no direction to sort by
        // w < kFullTurn, so the quotient reaches RadRaster at most by rounding.
        const long k = std::min<long>(static_cast<long>(std::floor(w / stepA)), RadRaster);
        ++counts[static_cast<size_t>(k)];
    }
    return counts;
}

PolarDiagramGeometry DrawPolarDiagram(const PolarDiagramInput& in, DrawingSurface& pb) {
    PolarDiagramGeometry g;
    const int headW = whole(pb.TextWidth(in.HeadLine));
    const int headH = whole(pb.TextHeight(in.HeadLine) + 7);
    g.width = whole(pb.SurfaceWidth());
    g.height = whole(pb.SurfaceHeight());
    const int mWidth = g.width;
    const int mHeight = g.height;

    if (mWidth > 0 && mHeight > 0) {
        const int Xc = mWidth / 2;
        const int Yc = (mHeight - headH) / 2 + headH;
        g.centreSet = true;
        g.xcenter = Xc;
        g.ycenter = Yc;

        const int rings = std::max(in.LongRaster, 0);
        // Dividing by rings + 1 leaves about one ring step free outside the outermost ring. Width
        // 424, headH 20 and 10 rings give (202 - 12) / 11 * 0.99 = 17.1 pixels a ring.
        const double stepX = static_cast<double>((mWidth - headH) / 2 - 12) / (rings + 1) * 0.99;
        const double stepY = static_cast<double>((mHeight - headH) / 2 - 12) / (rings + 1) * 0.99;

        // The picture's background is the component's, BgCol; the surface may
        // still hold another from an earlier drawing, so it is set here.
        pb.SetBackColor(in.BgCol);
        pb.ClearSurface();
        pb.SetForeColor(kBlack);
        pb.SetFillStyle(FillTransparent);

        // After the loop these keep the outermost ring's radii, which set the length of spokes and
        // pies; without rings they stay 0 and both shrink to the centre.
        int Rx = 0, Ry = 0;
        for (int i = 1; i <= rings; ++i) {
            Rx = whole(i * stepX);
            Ry = whole(i * stepY);
            pb.DeviceEllipse(Xc - Rx, Yc - Ry, Xc + Rx, Yc + Ry);
        }

        if (in.RadRaster >= 1) {
            // Screen y grows downward, so rising angles turn clockwise; the default offset has
            // cosine 0 and sine -1 and puts the first spoke straight up.
            double a = in.AngelOffset;
            for (int i = 1; i <= in.RadRaster; ++i) {
                pb.DeviceMoveTo(Xc, Yc);
                pb.DeviceLineTo(whole(Rx * std::cos(a) + Xc), whole(Ry * std::sin(a) + Yc));
                a = a + kFullTurn / in.RadRaster;
            }
        }

        pb.SetFillColor(kWhite);
        pb.SetFillStyle(FillSolid);
        pb.DeviceEllipse(whole(Xc - stepX), whole(Yc - stepY), whole(Xc + stepX), whole(Yc + stepY));
        pb.SetFillColor(kYellow);
        pb.SetFillStyle(FillTransparent);

        if (in.listCount > 0 && in.RadRaster >= 1) {
            const std::vector<long> counts =
                PolarSectorCounts(in.RadRaster, in.speed, in.direction, in.listCount);
            const double stepA = kFullTurn / in.RadRaster;
            const double halfA = stepA / 2;
            double maxCount = 0;
            for (int k = 0; k < in.RadRaster; ++k)
                if (counts[k] > maxCount) maxCount = static_cast<double>(counts[k]);

            // When no item falls into a sector the largest count is 0 and the divisions below must
            // not run; the ring labels still appear, with 0 percent.
            if (maxCount > 0) {
                // Start half a sector before the spoke so that the pie is centred on it: with 12
                // sectors and the default offset, the first runs from -105 to -75 degrees.
                double a = in.AngelOffset - halfA;
                for (int k = 0; k < in.RadRaster; ++k) {
                    pb.SetForeColor(kRed);
                    pb.SetFillColor(kYellow);
                    pb.SetFillStyle(FillSolid);
                    // 64-bit products: a sector of millions of items stays exact.
                    const int64_t cx = static_cast<int64_t>(counts[k]) * Rx;
                    const int64_t cy = static_cast<int64_t>(counts[k]) * Ry;
                    const int left = whole(Xc - cx / maxCount);
                    const int top = whole(Yc - cy / maxCount);
                    const int right = whole(cx / maxCount + Xc);
                    const int bottom = whole(cy / maxCount + Yc);
                    const double c = static_cast<double>(counts[k]);
                    const int x1 = whole(Rx * std::cos(a) * c / maxCount + Xc);
                    const int y1 = whole(Ry * std::sin(a) * c / maxCount + Yc);
                    a = a + stepA;
                    const int x2 = whole(Rx * std::cos(a) * c / maxCount + Xc);
                    const int y2 = whole(Ry * std::sin(a) * c / maxCount + Yc);
                    // The later edge goes first: counterclockwise on the screen, the way from x2,
                    // y2 to x1, y1 spans just this sector.
                    pb.DevicePie(left, top, right, bottom, x2, y2, x1, y1);
                }
            }

            pb.SetForeColor(kBlack);
            for (int i = 1; i <= rings; ++i) {
                const int ry = whole(i * stepY);
                // The outermost ring stands for the largest sector's share of listCount, inner
                // rings for equal parts of it: 50 of 200 items and 10 rings label ring 4 with 25 *
                // 4 / 10 = 10.0 percent. LongRaster is at least 1 whenever this loop runs.
                const float value = static_cast<float>(maxCount * 100 / static_cast<double>(in.listCount) *
                                                       i / in.LongRaster);
                const QString text = formatNumberPattern(value, QStringLiteral("#0.0"));
                const int tw = whole(pb.TextWidth(text));
                const int th = whole(pb.TextHeight(text));
                pb.SetPoint(mWidth / 2 - tw / 2, Yc - ry - th, in.BgCol);
                pb.PrintText(text);
            }
        }
    }

    // Compass letters, also on an empty area.
    const int savedSize = whole(pb.FontSize());
    const bool savedBold = pb.FontBold();
    // Letters scale with the height and turn bold once fs reaches 12, that is from 480 pixels on.
    const int fs = mHeight / 40;
    if (fs > 11) pb.SetFontBold(true);
    pb.SetFontSize(std::max(fs, 1));
    const int ycLetters = (mHeight - headH) / 2 + headH;
    pb.SetPoint(mWidth / 2 - 3, fs / 2 + headH, in.BgCol);
    pb.PrintText(QStringLiteral("N"));
    pb.SetPoint(mWidth / 2 - 3, mHeight - fs - 10, in.BgCol);
    pb.PrintText(QStringLiteral("S"));
    pb.SetPoint(9, ycLetters - fs / 2, in.BgCol);
    pb.PrintText(QStringLiteral("W"));
    pb.SetPoint(mWidth - 18, ycLetters - fs / 2, in.BgCol);
    pb.PrintText(QStringLiteral("E"));
    // Put back before the footnote is measured and the title printed, since headH was measured at
    // the earlier size.
    pb.SetFontSize(savedSize);
    pb.SetFontBold(savedBold);

    if (!in.Fussnote.isEmpty()) {
        pb.SetPoint(mWidth - pb.TextWidth(in.Fussnote) - 8, mHeight - 16, in.BgCol);
        pb.PrintText(in.Fussnote);
    }

    // Left, bottom and right edges only; the title band filled below closes the top.
    pb.DrawLine(0, 0, 0, mHeight - 1, in.FrameColor);
    pb.DrawLine(0, mHeight - 1, mWidth - 1, mHeight - 1, in.FrameColor);
    pb.DrawLine(mWidth - 1, 0, mWidth - 1, mHeight - 1, in.FrameColor);
    pb.SetLineStyle(LineSolid);

    pb.FillBox(0, 0, mWidth - 1, headH, in.FrameColor);
    pb.SetFontBold(true);
    pb.SetPoint((mWidth - headW) / 2, 3, in.FrameColor);
    pb.SetForeColor(in.HeadTextColor);
    pb.PrintText(in.HeadLine);
    pb.SetFontBold(false);
    return g;
}

void DrawPolarDiagram(PolarSys& sys, DrawingSurface& surface) {
    const PolarSysProperties& p = sys.stored();
    PolarSysState& s = sys.state();
    PolarDiagramInput in;
    in.LongRaster = p.LongRaster;
    in.RadRaster = p.RadRaster;
    // Read from the stored values, because the getter converts to the unit of Bogenmass while sin
    // and cos need radians.
    in.AngelOffset = p.AngelOffset;
    in.BgCol = p.BgCol;
    in.FrameColor = sys.FrameColor();
    in.HeadTextColor = sys.HeadTextColor();
    in.HeadLine = p.HeadLine;
    in.Fussnote = p.Fussnote;
    in.speed = s.mSpeed;
    in.direction = s.mDirection;
    in.listCount = s.mListCount;
    const PolarDiagramGeometry g = DrawPolarDiagram(in, surface);
    s.mWidth = g.width;
    s.mHeight = g.height;
    if (g.centreSet) {
        s.mXcenter = g.xcenter;
        s.mYcenter = g.ycenter;
    }
}

}  // namespace lumivex
