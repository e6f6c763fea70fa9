/*
 * Checks that thinning the lines of a dense curve, column by column, changes no pixel. Table rows
 * state which lines must be left of small hand-made curves; the picture test then strokes a random
 * curve before and after thinning and compares the two images. Curves are given as points, which
 * polyline turns into the separate lines that reduceToDeviceColumns takes, so a gap is just a line
 * that does not start where the one before it ended.
 */
#include "drawing/column_reduction.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <random>
#include <vector>

namespace lumivex {
namespace {

// The lines of a polyline through the points.
std::vector<QLine> polyline(const std::vector<QPoint>& pts) {
    std::vector<QLine> out;
    // Starting at 1 means that an empty list or a lone point gives no lines.
    for (size_t i = 1; i < pts.size(); ++i) out.emplace_back(pts[i - 1], pts[i]);
    return out;
}

std::vector<QLine> reduced(const std::vector<QLine>& in) {
    std::vector<QLine> out;
    reduceToDeviceColumns(in.data(), in.size(), out);
    return out;
}

struct ReductionCase {
    const char* name;
    std::vector<QLine> in;
    std::vector<QLine> expected;
};
void PrintTo(const ReductionCase& c, std::ostream* os) {
    *os << c.name;
}

class ColumnReduction : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(ColumnReduction, KeepsFirstExtremesAndLastOfEachColumn) {
    const ReductionCase& c = GetParam();
    EXPECT_EQ(reduced(c.in), c.expected);
}

std::vector<QLine> joined(std::vector<QLine> a, const std::vector<QLine>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A column keeps its first point, its lowest and highest in the order they came, and its last: 10,
// 3, 8, 20, 12 loses just the 8. A first point that is itself an extreme is not repeated. In the
// gap row the second curve starts at 30 in the same column and is still kept apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnReduction,
    ::testing::Values(
        ReductionCase{"one_column_low_before_high", polyline({{5, 10}, {5, 3}, {5, 8}, {5, 20}, {5, 12}}),
                      polyline({{5, 10}, {5, 3}, {5, 20}, {5, 12}})},
        ReductionCase{"one_column_high_before_low", polyline({{5, 10}, {5, 20}, {5, 8}, {5, 3}, {5, 12}}),
                      polyline({{5, 10}, {5, 20}, {5, 3}, {5, 12}})},
        ReductionCase{"lines_between_columns_kept",
                      polyline({{1, 5}, {1, 9}, {1, 7}, {1, 6}, {2, 4}, {2, 8}, {2, 5}, {3, 5}}),
                      polyline({{1, 5}, {1, 9}, {1, 6}, {2, 4}, {2, 8}, {2, 5}, {3, 5}})},
        ReductionCase{"no_two_points_in_a_column_unchanged", polyline({{1, 5}, {2, 9}, {3, 1}, {4, 4}}),
                      polyline({{1, 5}, {2, 9}, {3, 1}, {4, 4}})},
        ReductionCase{
            "gap_starts_a_new_polyline",
            joined(polyline({{1, 5}, {1, 9}, {1, 2}, {1, 6}}), polyline({{1, 30}, {1, 31}, {1, 40}})),
            joined(polyline({{1, 5}, {1, 9}, {1, 2}, {1, 6}}), polyline({{1, 30}, {1, 40}}))},
        ReductionCase{"extreme_at_the_first_point", polyline({{4, 1}, {4, 5}, {4, 3}}),
                      polyline({{4, 1}, {4, 5}, {4, 3}})},
        ReductionCase{
            "repeated_points_shrink_to_a_dot", polyline({{7, 7}, {7, 7}, {7, 7}}), {QLine(7, 7, 7, 7)}},
        ReductionCase{"lone_dot_kept", {QLine(2, 2, 2, 2)}, {QLine(2, 2, 2, 2)}},
        ReductionCase{"nothing", {}, {}}),
    [](const ::testing::TestParamInfo<ReductionCase>& i) { return std::string(i.param.name); });

// Strokes the lines one by one as a printer does (flat caps, no joins).
QImage stroke(const std::vector<QLine>& lines, int width) {
    QImage img(220, 140, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // With antialiasing, edges would get grey shades that depend on how the lines overlap, and the
    // exact comparison of two images would fail.
    p.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    p.drawLines(lines.data(), int(lines.size()));
    return img;
}

// Dense noisy curves with gaps, many points per column: the reduced lines
// paint exactly the pixels of all lines, at a thin and at a thick pen.
TEST(ColumnReductionPicture, SamePixelsAsEveryLine) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> y(10, 130), step(0, 9), gap(0, 60);
    std::vector<QLine> lines;
    for (int piece = 0; piece < 6; ++piece) {
        std::vector<QPoint> pts;
        // A piece fills 25 columns and the next begins 30 further on, so no piece touches another.
        int x = 10 + 30 * piece;
        const int end = x + 25;
        while (x < end) {
            pts.emplace_back(x, y(rng));
            if (step(rng) == 0) ++x;  // about ten points a column
        }
        // Now and then a piece ends with a single point in the column after its last.
        if (gap(rng) == 0) pts.emplace_back(x, y(rng));
        const auto l = polyline(pts);
        lines.insert(lines.end(), l.begin(), l.end());
    }
    const std::vector<QLine> fewer = reduced(lines);
    // At about ten points a column and at most four kept, fewer than half the lines remain.
    EXPECT_LT(fewer.size() * 2, lines.size()) << "the dense curve must shrink";
    for (int width : {1, 5}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(stroke(fewer, width), stroke(lines, width));
    }
}

}  // namespace
}  // namespace lumivex
