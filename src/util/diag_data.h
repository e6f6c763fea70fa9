#pragma once

#include <cstddef>
#include <vector>

namespace lumivex {

// The program-wide series table DiagData(r, i): r = 0 time (day number),
// r = 1 first value (Y1), r = 2 second value (Y2); column i is one sample.
// Stored as three parallel arrays so that builders fill and the diagram
// reads each row as one contiguous block. There is exactly one table in the
// program; the application owns it, the builders size and fill it and the
// diagram component reads columns 0 .. mDataCount - 1.
class DiagData {
public:
    DiagData() { reset(); }

    // Number of columns allocated (the table's upper bound + 1).
    size_t columns() const { return m_time.size(); }

    // Storage the table keeps for the next load after it shrinks: a year of
    // minutes (12.6 MB for the three rows). Beyond that, what a long load
    // took is given back when the table shrinks to less than half of it.
    static constexpr size_t kKeptColumns = 527040;

    // Resizes to n columns, keeping contents; new cells are 0.
    void resize(size_t n) {
        m_time.resize(n, 0.0);
        m_y1.resize(n, 0.0);
        m_y2.resize(n, 0.0);
        releaseSpare();
    }

    // Back to one all-zero column (what Clear and first initialisation leave).
    void reset() {
        m_time.assign(1, 0.0);
        m_y1.assign(1, 0.0);
        m_y2.assign(1, 0.0);
        releaseSpare();
    }

    // Columns the table's storage holds (at least columns()).
    size_t capacity() const { return m_time.capacity(); }

    // DiagData(r, i) with r in 0..2; the caller keeps i below columns().
    double& at(int r, size_t i) { return row(r)[i]; }
    double at(int r, size_t i) const { return row(r)[i]; }

    double* row(int r) { return r == 0 ? m_time.data() : r == 1 ? m_y1.data() : m_y2.data(); }
    const double* row(int r) const { return r == 0 ? m_time.data() : r == 1 ? m_y1.data() : m_y2.data(); }

    std::vector<double>& time() { return m_time; }
    std::vector<double>& y1() { return m_y1; }
    std::vector<double>& y2() { return m_y2; }
    const std::vector<double>& time() const { return m_time; }
    const std::vector<double>& y1() const { return m_y1; }
    const std::vector<double>& y2() const { return m_y2; }

private:
    void releaseSpare() {
        const size_t n = m_time.size();
        if (m_time.capacity() <= kKeptColumns || m_time.capacity() / 2 < n) return;
        m_time.shrink_to_fit();
        m_y1.shrink_to_fit();
        m_y2.shrink_to_fit();
    }

    std::vector<double> m_time, m_y1, m_y2;
};

// The range markers of the diagram that reads the table (properties Y1Low,
// Y1High, Y2Low, Y2High): this value in both Y1 bounds asks for a range taken
// from the data; stored settings and users' files carry it as it is.
constexpr double kAutoYRange = 100000005;
// -1 in both Y2 bounds: the second range is taken from the data as well, and
// the paint stores what it took.
constexpr double kAutoY2Range = -1;

}  // namespace lumivex
