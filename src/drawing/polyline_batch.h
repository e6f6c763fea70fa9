#pragma once

#include <cstddef>
#include <vector>

#include "drawing/axis_scale.h"
#include "drawing/drawing_surface.h"
#include "drawing/line_diagram.h"

namespace lumivex {

// The values of the line diagram's two curves: what counts as present, and
// the y they are drawn at. presentOrZero is present without the exclusion of
// zero, which holds on an interval of values.
struct FirstCurveValues {
    static bool presentOrZero(double v) { return v > -kMissingBound && v < kMissingBound; }
    static bool present(double v) { return v != 0 && presentOrZero(v); }  // = !isMissingY1(v)
    static constexpr bool kZeroPresent = false;
    static double y(const AxisScale& sc, double v) { return sc.Y(v); }
    static double valueAt(const AxisScale& sc, double y) { return sc.valueAt(y); }
};

struct SecondCurveValues {
    static bool presentOrZero(double v) { return isPresentY2(v); }
    static bool present(double v) { return isPresentY2(v); }
    static constexpr bool kZeroPresent = true;
    static double y(const AxisScale& sc, double v) { return sc.Y2(v); }
    static double valueAt(const AxisScale& sc, double y) { return sc.value2At(y); }
};

// Collects the lines of one series as a path (moveTo starts a piece,
// lineTo draws from the pen to the point) and hands them to the surface in
// batches of segments (DrawLines, at most kMaxBatch segments a call, in the
// current colour). With merging (see DataPassOptions::mergePixelColumns)
// segments wholly beside the surface are left out and a run of connected
// points that round into one pixel column is drawn as the path through its
// first, lowest, highest and last points. The surface's size is read once,
// at construction; the surface outlives the batch.
class PolylineBatch {
public:
    static constexpr size_t kMaxBatch = 65536;

    PolylineBatch(DrawingSurface& pb, bool merge);

    // A new colour first draws what was collected in the old one.
    void setColor(SurfaceColor c);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // The next point of a curve: a line from the previous point when that one
    // exists, else a new start.
    void extend(bool connected, double x, double y);

    // Feeds rows [from, to) of one curve: each row whose value is present is
    // the curve's next point (see extend), at (sc.X(time - xLow), Values::y);
    // prevOk tells whether the row before `from` had a value and is left
    // telling it of the last row. Defined for FirstCurveValues and
    // SecondCurveValues.
    template <typename Values>
    void curve(const double* time, const double* values, int from, int to, double xLow, const AxisScale& sc,
               bool& prevOk);

    // Draws what has been collected; the pen stays where it is.
    void flush();

private:
    template <typename Values>
    int extendRunInColumn(const double* time, const double* values, int i, int to, double xLow,
                          const AxisScale& sc);
    int columnOf(double x) const;
    int outcode(double x, double y) const;
    void breakRun(double x, double y, int code);
    void push(double x1, double y1, double x2, double y2);
    void startRun(double x, double y);
    void extendRun(double x, double y);
    void closeRun();

    DrawingSurface& m_pb;
    bool m_merge;
    double m_width = 0, m_height = 0;
    SurfaceColor m_color = 0;
    std::vector<SurfaceSegment> m_out;
    double m_penX = 0, m_penY = 0;
    int m_penCode = 15;
    int m_column = 0;
    int m_points = 0;
    double m_firstX = 0, m_firstY = 0, m_lastX = 0, m_lastY = 0;
    double m_lowX = 0, m_lowY = 0, m_highX = 0, m_highY = 0;
    bool m_lowFirst = true;  // the lowest point came before the highest
};

extern template void PolylineBatch::curve<FirstCurveValues>(const double*, const double*, int, int, double,
                                                            const AxisScale&, bool&);
extern template void PolylineBatch::curve<SecondCurveValues>(const double*, const double*, int, int, double,
                                                             const AxisScale&, bool&);

}  // namespace lumivex
