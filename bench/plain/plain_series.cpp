// The yardstick of scripts/series-side-by-side.sh: the least a program must
// do to print a year of interval means of a channel file in the format of
// `lumivex-cli series` (day number, ISO time, mean, 99999900; one gap row per
// run of intervals without a value). Standard C++ only, no Qt:
//   plain_series FILE YEAR INTERVAL
// reads the yearly file FILE (1024-byte header, one little-endian double per
// minute) in one read, averages the usable minutes (0 < |x| < 99999900) of
// each interval and writes every row with std::to_chars into one buffer.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kNoValue = 99999900.0;
constexpr double kMeasuredZero = 1e-300;

// Days since 1 January 1970 of a civil date, and back.
int64_t daysFromCivil(int64_t y, int m, int d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Day numbers count from 30 December 1899, 25569 days before 1970.
constexpr int64_t kEpochOffset = 25569;

void two(std::string& out, int v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
}

void number(std::string& out, double v) {
    char buf[32];
    out.append(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17).ptr);
}

void isoTime(std::string& out, double t) {
    const double whole = std::floor(t);
    int64_t seconds = std::llround((t - whole) * 86400.0);
    int64_t day = static_cast<int64_t>(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        ++day;
    }
    int y, m, d;
    civilFromDays(day - kEpochOffset, y, m, d);
    two(out, y / 100);
    two(out, y % 100);
    out += '-';
    two(out, m);
    out += '-';
    two(out, d);
    out += 'T';
    two(out, static_cast<int>(seconds / 3600));
    out += ':';
    two(out, static_cast<int>(seconds / 60 % 60));
    if (seconds % 60 != 0) {
        out += ':';
        two(out, static_cast<int>(seconds % 60));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: plain_series FILE YEAR INTERVAL\n");
        return 2;
    }
    const int year = std::atoi(argv[2]);
    const int interval = std::atoi(argv[3]);
    std::FILE* f = std::fopen(argv[1], "rb");
    if (!f || interval < 1) return 1;
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    const int64_t minutes = size > 1024 ? (size - 1024) / 8 : 0;
    std::vector<double> v(static_cast<size_t>(minutes));
    std::fseek(f, 1024, SEEK_SET);
    if (std::fread(v.data(), sizeof(double), v.size(), f) != v.size()) return 1;
    std::fclose(f);

    const double start = static_cast<double>(daysFromCivil(year, 1, 1) + kEpochOffset);
    const double step = interval / 1440.0;
    const int64_t blocks = (minutes + interval - 1) / interval;
    std::string out;
    out.reserve(static_cast<size_t>(blocks) * 64);
    bool prevValid = true;
    for (int64_t b = 0; b < blocks; ++b) {
        double sum = 0;
        int count = 0;
        const int64_t end = std::min<int64_t>(minutes, (b + 1) * interval);
        for (int64_t i = b * interval; i < end; ++i) {
            const double x = v[static_cast<size_t>(i)];
            if (std::fabs(x) < kNoValue && x != 0.0) {
                sum += x;
                ++count;
            }
        }
        double mean = count ? sum / count : kNoValue;
        if (std::isnan(mean) || std::fabs(mean) >= kNoValue) mean = kNoValue;
        if (mean == 0.0) mean = kMeasuredZero;
        const bool valid = mean != kNoValue;
        if (valid || prevValid) {
            const double t = start + static_cast<double>(b) * step;
            number(out, t);
            out += '\t';
            isoTime(out, t);
            out += '\t';
            number(out, mean);
            out += "\t99999900\n";
        }
        prevValid = valid;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
