/*
 * Replays small scripts of pen moves, colour changes and flushes, and rows of curve data, through
 * a PolylineBatch, then checks which line segments reach a RecordingSurface and how they are
 * grouped into calls. Expectations are tables of named rows, each run as a test of its own. The
 * batch draws into the recorder, drawn() turns the recorded DrawLines calls back into segments,
 * and these are compared exactly. A final flush has to come before the recording is read, as
 * pending segments are otherwise not sure to be in it.
 */
#include "drawing/polyline_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "drawing/recording_surface.h"

namespace lumivex {
namespace {

// Equality is exact on the doubles, with no tolerance. This works because the path tests expect
// the coordinates they put in, and the curve tests compute theirs with the same AxisScale that the
// batch is given.
struct Seg {
    double x1, y1, x2, y2;
    SurfaceColor color;
    bool operator==(const Seg&) const = default;
};
// Lets googletest print a differing segment in readable form. It is found by argument-dependent
// lookup, so it has to stay in the same namespace as Seg.
std::ostream& operator<<(std::ostream& os, const Seg& s) {
    return os << "(" << s.x1 << "," << s.y1 << " -> " << s.x2 << "," << s.y2 << " colour " << s.color << ")";
}

// The segments of every DrawLines call, in order, and the number of calls.
struct Drawn {
    std::vector<Seg> segments;
    // Segments per call, so the entries add up to segments.size(). The same two segments give {2}
    // when sent together and {1, 1} when a flush or a new colour came between them.
    std::vector<size_t> callSizes;
};
// Undoes the flat argument list of a recorded call: the count first, then four coordinates per
// segment, then one colour for the whole call. With two segments, args[0] is 2, args[1] to args[4]
// and args[5] to args[8] are the lines and args[9], the last, is the colour copied into both.
Drawn drawn(const RecordingSurface& pb) {
    Drawn d;
    for (const RecordedCall& c : pb.callsNamed("DrawLines")) {
        const int n = static_cast<int>(c.args[0]);
        d.callSizes.push_back(static_cast<size_t>(n));
        for (int k = 0; k < n; ++k)
            d.segments.push_back({c.args[1 + 4 * k], c.args[2 + 4 * k], c.args[3 + 4 * k], c.args[4 + 4 * k],
                                  static_cast<SurfaceColor>(c.args.back())});
    }
    return d;
}

constexpr SurfaceColor kRed = 0xFF;
// Has to remain a constant expression: the tables put it into the double Op::x inside braces,
// where the language accepts an integer only if it is a constant that the double holds exactly.
constexpr SurfaceColor kBlue = 0xFF0000;

// One call on the batch: M moveTo, L lineTo, C setColor (x is the colour),
// F flush.
struct Op {
    char what;
    // The defaults allow {'F'} and {'C', colour} to be written without the unused fields.
    double x = 0, y = 0;
};

// Calls on a batch over a 100 x 100 surface, then a flush; what reaches the
// surface. Pixel columns: x rounds into column c for c - 0.5 <= x < c + 0.5.
struct PathCase {
    // Also becomes the googletest name of the row, so it must be unique and consist of letters,
    // digits and underscores.
    const char* name;
    bool merge;
    std::vector<Op> ops;
    std::vector<Seg> expected;
    std::vector<size_t> callSizes;
};
void PrintTo(const PathCase& row, std::ostream* os) {
    *os << row.name;
}

class PolylineBatchPaths : public ::testing::TestWithParam<PathCase> {};

TEST_P(PolylineBatchPaths, HandsTheSurfaceTheseSegments) {
    const PathCase& c = GetParam();
    RecordingSurface pb(100, 100);
    {
        // The inner scope destroys the batch before the recording is read, so anything drawn on
        // destruction would be counted too.
        PolylineBatch batch(pb, c.merge);
        // Set ahead of the row's own operations, which is why rows without a 'C' expect kRed
        // throughout.
        batch.setColor(kRed);
        for (const Op& op : c.ops) {
            switch (op.what) {
                case 'M':
                    batch.moveTo(op.x, op.y);
                    break;
                case 'L':
                    batch.lineTo(op.x, op.y);
                    break;
                case 'C':
                    batch.setColor(static_cast<SurfaceColor>(op.x));
                    break;
                case 'F':
                    batch.flush();
                    break;
                default:
                    // FAIL returns from the test body, so a mistyped letter in a row ends that row
                    // at once and is not passed over.
                    FAIL() << "unknown op " << op.what;
            }
        }
        // Sends what is still pending. In the row that already ends in 'F' it is a second flush
        // with nothing drawn, and must not produce an empty call.
        batch.flush();
    }
    const Drawn d = drawn(pb);
    EXPECT_EQ(d.segments, c.expected);
    EXPECT_EQ(d.callSizes, c.callSizes);
}

// In the merged rows, a run of points in one column shrinks to first, extremes and last. In the
// row with inner points, x from 5.0 to 5.45 all falls in column 5, so seven points become 50, 10,
// 90, 45 in y: three segments in place of six. Where an extreme is also the first or last point,
// it is not repeated. A point at 6.2 lies in column 6, so the run closes at 5.3 and a joining line
// follows. A colour change starts the new colour at the last point of the old.
INSTANTIATE_TEST_SUITE_P(
    Rows, PolylineBatchPaths,
    ::testing::Values(
        PathCase{"plain_path_is_each_segment",
                 false,
                 {{'M', 0, 0}, {'L', 10, 0}, {'L', 10, 10}},
                 {{0, 0, 10, 0, kRed}, {10, 0, 10, 10, kRed}},
                 {2}},
        PathCase{"move_starts_a_new_piece",
                 false,
                 {{'M', 0, 0}, {'L', 10, 0}, {'M', 50, 50}, {'L', 60, 50}},
                 {{0, 0, 10, 0, kRed}, {50, 50, 60, 50, kRed}},
                 {2}},
        PathCase{"plain_keeps_lines_beside_the_surface",
                 false,
                 {{'M', -50, 10}, {'L', -40, 20}},
                 {{-50, 10, -40, 20, kRed}},
                 {1}},
        PathCase{"nothing_drawn_makes_no_call", false, {{'M', 5, 5}, {'F'}}, {}, {}},
        PathCase{"merged_line_left_of_the_surface_dropped", true, {{'M', -50, 10}, {'L', -40, 20}}, {}, {}},
        PathCase{"merged_line_below_the_surface_dropped", true, {{'M', 10, 150}, {'L', 90, 120}}, {}, {}},
        PathCase{"merged_line_across_the_surface_kept",
                 true,
                 {{'M', -50, 10}, {'L', 150, 20}},
                 {{-50, 10, 150, 20, kRed}},
                 {1}},
        PathCase{"merged_line_within_the_spare_pixel_kept",
                 true,
                 {{'M', -0.9, 10}, {'L', -0.9, 90}},
                 {{-0.9, 10, -0.9, 90, kRed}},
                 {1}},
        PathCase{"merged_column_first_lowest_highest_last",
                 true,
                 {{'M', 5.1, 50}, {'L', 5.2, 10}, {'L', 5.3, 90}, {'L', 5.4, 40}},
                 {{5.1, 50, 5.2, 10, kRed}, {5.2, 10, 5.3, 90, kRed}, {5.3, 90, 5.4, 40, kRed}},
                 {3}},
        PathCase{"merged_column_highest_before_lowest",
                 true,
                 {{'M', 5.1, 50}, {'L', 5.2, 90}, {'L', 5.3, 10}, {'L', 5.4, 40}},
                 {{5.1, 50, 5.2, 90, kRed}, {5.2, 90, 5.3, 10, kRed}, {5.3, 10, 5.4, 40, kRed}},
                 {3}},
        PathCase{"merged_column_inner_points_left_out",
                 true,
                 {{'M', 5.0, 50},
                  {'L', 5.1, 40},
                  {'L', 5.2, 10},
                  {'L', 5.25, 30},
                  {'L', 5.3, 90},
                  {'L', 5.4, 60},
                  {'L', 5.45, 45}},
                 {{5.0, 50, 5.2, 10, kRed}, {5.2, 10, 5.3, 90, kRed}, {5.3, 90, 5.45, 45, kRed}},
                 {3}},
        PathCase{
            "merged_run_on_one_point_is_a_dot", true, {{'M', 5, 5}, {'L', 5, 5}}, {{5, 5, 5, 5, kRed}}, {1}},
        PathCase{"merged_next_column_joins_the_runs",
                 true,
                 {{'M', 5, 50}, {'L', 5.3, 10}, {'L', 6.2, 30}},
                 {{5, 50, 5.3, 10, kRed}, {5.3, 10, 6.2, 30, kRed}},
                 {2}},
        PathCase{"new_colour_draws_the_old_first",
                 false,
                 {{'M', 0, 0}, {'L', 1, 1}, {'C', kBlue}, {'L', 2, 2}},
                 {{0, 0, 1, 1, kRed}, {1, 1, 2, 2, kBlue}},
                 {1, 1}},
        PathCase{"same_colour_again_keeps_one_call",
                 false,
                 {{'M', 0, 0}, {'L', 1, 1}, {'C', kRed}, {'L', 2, 2}},
                 {{0, 0, 1, 1, kRed}, {1, 1, 2, 2, kRed}},
                 {2}},
        PathCase{"merged_new_colour_closes_the_run",
                 true,
                 {{'M', 5, 50}, {'L', 5.2, 10}, {'C', kBlue}, {'L', 5.3, 90}},
                 {{5, 50, 5.2, 10, kRed}, {5.2, 10, 5.3, 90, kBlue}},
                 {1, 1}},
        PathCase{"flush_keeps_the_pen",
                 false,
                 {{'M', 0, 0}, {'L', 1, 1}, {'F'}, {'L', 2, 2}},
                 {{0, 0, 1, 1, kRed}, {1, 1, 2, 2, kRed}},
                 {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A long path goes out in calls of at most kMaxBatch segments, none lost and
// none doubled, each call continuing where the previous one ended.
TEST(PolylineBatch, LongPathGoesOutInBoundedCalls) {
    RecordingSurface pb(100, 100);
    // One full batch and a remainder. The two calls expected below need kMaxBatch to be no smaller
    // than 4464, or the remainder would itself be split.
    const int n = static_cast<int>(PolylineBatch::kMaxBatch) + 4464;
    {
        PolylineBatch batch(pb, false);
        batch.setColor(kRed);
        batch.moveTo(0, 0);
        // The pair of remainders repeats only after 700 points and neighbouring points always
        // differ, so a lost or doubled point shifts the values checked below.
        for (int i = 1; i <= n; ++i) batch.lineTo(i % 100, i % 7);
        batch.flush();
    }
    const Drawn d = drawn(pb);
    ASSERT_EQ(d.callSizes, (std::vector<size_t>{PolylineBatch::kMaxBatch, 4464}));
    // Must be an ASSERT, since the loop below indexes up to n - 1.
    ASSERT_EQ(d.segments.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Seg& s = d.segments[static_cast<size_t>(i)];
        // Segment i ends at point i + 1, because moveTo set point 0. Segment 99, for example, ends
        // at x = 100 % 100 = 0 and y = 100 % 7 = 2.
        ASSERT_EQ(s.x2, (i + 1) % 100) << i;
        ASSERT_EQ(s.y2, (i + 1) % 7) << i;
        // At i = kMaxBatch this compares across the two calls, which shows that the pen carries
        // over when a full batch goes out.
        if (i > 0) ASSERT_EQ(s.x1, d.segments[static_cast<size_t>(i) - 1].x2) << i;
    }
}

// Rows of a curve fed through curve<Values>: which rows the lines join. The
// scale is that of a 400 x 300 picture over one day with both ranges 0..100:
// X(u) = 40 + 330 u, Y(v) = Y2(v) = 260 - 2.1 v. Rows lie a quarter day apart,
// so no two share a pixel column.
constexpr double kNo = 99999900;
struct CurveCase {
    const char* name;
    // The two kinds differ in what counts as missing: the rows below have 0 and -500 as values of
    // the second curve, while 0 is a gap in the first.
    bool second;  // SecondCurveValues instead of FirstCurveValues
    std::vector<double> values;
    // When split equals the number of rows, the second call gets an empty range and must add
    // nothing.
    int split;  // fed as rows [0, split) and [split, n), prevOk carried over
    bool merge;
    std::vector<std::pair<int, int>> lines;  // rows joined, in order
};
void PrintTo(const CurveCase& row, std::ostream* os) {
    *os << row.name;
}

class PolylineBatchCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(PolylineBatchCurves, JoinsTheRowsWithValues) {
    const CurveCase& c = GetParam();
    const AxisScale sc(kScreenFrame, 400, 300, 1, 0, 100, 0, 100);
    const int n = static_cast<int>(c.values.size());
    std::vector<double> time(static_cast<size_t>(n));
    // A quarter day is 82.5 pixels here, so five rows reach from x = 40 to x = 370, exactly one
    // day.
    for (int i = 0; i < n; ++i) time[static_cast<size_t>(i)] = 0.25 * i;
    RecordingSurface pb(400, 300);
    {
        PolylineBatch batch(pb, c.merge);
        batch.setColor(kRed);
        // False because no row precedes the first. If the first call ends on a value, prevOk lets
        // the second draw from the pen position left there, so nothing may move the pen in
        // between. If it ends on a gap, the next row with a value only starts a new piece.
        bool prevOk = false;
        if (c.second) {
            batch.curve<SecondCurveValues>(time.data(), c.values.data(), 0, c.split, 0, sc, prevOk);
            batch.curve<SecondCurveValues>(time.data(), c.values.data(), c.split, n, 0, sc, prevOk);
        } else {
            batch.curve<FirstCurveValues>(time.data(), c.values.data(), 0, c.split, 0, sc, prevOk);
            batch.curve<FirstCurveValues>(time.data(), c.values.data(), c.split, n, 0, sc, prevOk);
        }
        batch.flush();
    }
    auto y = [&](int row) { return c.second ? sc.Y2(c.values[row]) : sc.Y(c.values[row]); };
    std::vector<Seg> expected;
    for (auto [a, b] : c.lines) expected.push_back({sc.X(time[a]), y(a), sc.X(time[b]), y(b), kRed});
    EXPECT_EQ(drawn(pb).segments, expected);
}

// A value with gaps on both sides draws nothing, having no neighbour to join. That is why the row
// with 999999 and -999999 expects no lines although three of its values are present.
INSTANTIATE_TEST_SUITE_P(
    Rows, PolylineBatchCurves,
    ::testing::Values(
        CurveCase{"all_values_one_line", false, {10, 20, 30, 40}, 4, false, {{0, 1}, {1, 2}, {2, 3}}},
        CurveCase{"no_value_gap_breaks_the_line", false, {10, 20, kNo, 40, 50}, 5, false, {{0, 1}, {3, 4}}},
        CurveCase{"first_curve_zero_is_missing", false, {10, 0, 30, 40}, 4, false, {{2, 3}}},
        CurveCase{"second_curve_zero_is_a_value", true, {10, 0, 30, 40}, 4, false, {{0, 1}, {1, 2}, {2, 3}}},
        CurveCase{"first_curve_bound_999999_is_missing", false, {10, 999999, 30, -999999, 50}, 5, false, {}},
        CurveCase{
            "first_curve_not_a_number_is_missing", false, {10, std::nan(""), 30, 40}, 4, false, {{2, 3}}},
        CurveCase{"second_curve_below_bound_is_a_value",
                  true,
                  {10, -500, 999998, 999999},
                  4,
                  false,
                  {{0, 1}, {1, 2}}},
        CurveCase{"pieces_joined_across_calls", false, {10, 20, 30, 40}, 2, false, {{0, 1}, {1, 2}, {2, 3}}},
        CurveCase{"gap_at_the_split_not_bridged", false, {10, 20, kNo, 40, 50}, 3, false, {{0, 1}, {3, 4}}},
        CurveCase{"merged_sparse_rows_as_plain", false, {10, 20, kNo, 40, 50}, 5, true, {{0, 1}, {3, 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Dense rows in one pixel column take the merging loop: only the path
// through the first, the extreme and the last point reaches the surface; a
// row with a zero (missing in the first curve) ends the run.
TEST(PolylineBatch, DenseRowsInOneColumnKeepFirstExtremesAndLast) {
    const AxisScale sc(kScreenFrame, 400, 300, 1, 0, 100, 0, 100);
    // Steps of 1e-5 day are 0.0033 pixels, so all six rows lie between x = 205 and x = 205.02,
    // inside one column.
    const std::vector<double> time = {0.5, 0.5 + 1e-5, 0.5 + 2e-5, 0.5 + 3e-5, 0.5 + 4e-5, 0.5 + 5e-5};
    // The zero ends the run at 40. The 60 after it stands alone and must not be joined to
    // anything, so no segment for it is expected.
    const std::vector<double> values = {50, 10, 90, 40, 0, 60};
    RecordingSurface pb(400, 300);
    {
        PolylineBatch batch(pb, true);
        batch.setColor(kRed);
        bool prevOk = false;
        batch.curve<FirstCurveValues>(time.data(), values.data(), 0, 6, 0, sc, prevOk);
        batch.flush();
    }
    auto at = [&](int i) { return std::pair{sc.X(time[i]), sc.Y(values[i])}; };
    // y grows downwards: value 10 is the lowest point on the surface's y axis
    // (largest y), value 90 the highest; 10 came first.
    const auto [x0, y0] = at(0);
    const auto [x1, y1] = at(1);
    const auto [x2, y2] = at(2);
    const auto [x3, y3] = at(3);
    EXPECT_EQ(drawn(pb).segments,
              (std::vector<Seg>{{x0, y0, x1, y1, kRed}, {x1, y1, x2, y2, kRed}, {x2, y2, x3, y3, kRed}}));
}

}  // namespace
}  // namespace lumivex
