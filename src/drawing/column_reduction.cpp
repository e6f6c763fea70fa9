#include "drawing/column_reduction.h"

namespace lumivex {

namespace {

// The points of one device column of a polyline: the first, the last, and
// the extremes with their positions in drawing order.
struct ColumnRun {
    QPoint first, last, low, high;
    size_t lowAt = 0, highAt = 0, lastAt = 0;

    void start(QPoint p, size_t at) {
        first = last = low = high = p;
        lowAt = highAt = lastAt = at;
    }
    void add(QPoint p, size_t at) {
        // Device y grows downwards; "lowest" is the least y, as the order of
        // the two extremes is all that matters.
        if (p.y() < low.y()) {
            low = p;
            lowAt = at;
        }
        if (p.y() > high.y()) {
            high = p;
            highAt = at;
        }
        last = p;
        lastAt = at;
    }
};

class PolylineOut {
public:
    explicit PolylineOut(std::vector<QLine>& out) : m_out(out) {}

    void begin(QPoint p) {
        m_pen = p;
        m_drew = false;
    }
    void to(QPoint p) {
        if (p == m_pen) return;
        m_out.emplace_back(m_pen, p);
        m_pen = p;
        m_drew = true;
    }
    // A polyline whose points all coincide still leaves its dot.
    void end() {
        if (!m_drew) m_out.emplace_back(m_pen, m_pen);
    }
    // The kept points of a column, in drawing order (the first was handed on
    // when the column began).
    void column(const ColumnRun& c) {
        const bool lowFirst = c.lowAt <= c.highAt;
        const QPoint a = lowFirst ? c.low : c.high;
        const QPoint b = lowFirst ? c.high : c.low;
        to(a);
        to(b);
        to(c.last);
    }

private:
    std::vector<QLine>& m_out;
    QPoint m_pen;
    bool m_drew = false;
};

}  // namespace

void reduceToDeviceColumns(const QLine* in, size_t count, std::vector<QLine>& out) {
    out.clear();
    if (count == 0) return;
    PolylineOut poly(out);
    ColumnRun run;
    size_t at = 0;  // position of a point in drawing order
    for (size_t i = 0; i < count; ++i) {
        const QLine& l = in[i];
        if (i == 0 || l.p1() != in[i - 1].p2()) {
            if (i > 0) {
                poly.column(run);
                poly.end();
            }
            poly.begin(l.p1());
            run.start(l.p1(), at++);
        }
        const QPoint p = l.p2();
        if (p.x() != run.first.x()) {
            poly.column(run);
            poly.to(p);
            run.start(p, at++);
        } else {
            run.add(p, at++);
        }
    }
    poly.column(run);
    poly.end();
}

}  // namespace lumivex
