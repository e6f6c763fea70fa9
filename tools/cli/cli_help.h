#pragma once

#include <array>
#include <cstddef>

#include "data/intervals.h"

// Option lines that several commands share, for their help texts (one home
// for each wording). Plain literals: the registrations that use them run
// before main.

// One wording for a line that kPeriod holds and batch shows alone.
#define LUMIVEX_HELP_ACROSS_YEARS                                                    \
    "  --across-years     read each year's file for its part of a period past the\n" \
    "                     start year (default: the start year's file alone)\n"

namespace lumivex::cli::help {

namespace detail {
// Appends the characters of a NUL-terminated text at out[n...].
template <size_t N>
constexpr void append(std::array<char, N>& out, size_t& n, const char* text) {
    while (*text) out[n++] = *text++;
}
template <size_t N>
struct Text {
    std::array<char, N> chars{};
};
// The help lines of the period options, the interval values from the
// interval table ("1, 5, 10, 15, 60 or 1440").
constexpr Text<512> periodHelp() {
    Text<512> t;
    size_t n = 0;
    append(t.chars, n,
           "  --chan N           the channel: channel number of a project, index 0..33 of a station\n"
           "  --from T, --to T   the period, \"YYYY-MM-DD hh:mm\" or a date alone (00:00)\n"
           "  --interval MIN     ");
    for (size_t i = 0; i < kIntervals.size(); ++i) {
        if (i > 0) append(t.chars, n, i + 1 == kIntervals.size() ? " or " : ", ");
        append(t.chars, n, kIntervals[i].cliValue);
    }
    append(t.chars, n, " minutes (default 1)\n" LUMIVEX_HELP_ACROSS_YEARS);
    return t;
}
inline constexpr Text<512> kPeriodText = periodHelp();
}  // namespace detail

inline constexpr char kConfig[] =
    "  --config PATH      a ZEK.ini or WELKAN.CFG, read without the project selection\n"
    "  --project DIR      a project folder of a project database (its ZEK.ini two\n"
    "                     levels up is read first when there is one)\n";

inline constexpr const char* kPeriod = detail::kPeriodText.chars.data();

inline constexpr char kAcrossYears[] = LUMIVEX_HELP_ACROSS_YEARS;

inline constexpr char kHeader[] = "  --header           print the column titles first\n";

inline constexpr char kPrintTarget[] =
    "  --pdf FILE         write the pages into a PDF file (no printer needed)\n"
    "  --printer NAME     print on an installed printer queue\n";

// The diagram options of render, trace and print.
inline constexpr char kDiagram[] =
    "  --series FILE      draw a series in the output format of `series` instead of a\n"
    "                     channel (without --config and --project; --title TEXT, --unit TEXT)\n"
    "  --ymin A --ymax B  a manual Y range (both or neither; else automatic)\n"
    "  --limit1 V         limit line 1 (default: the channel's limit)\n"
    "  --limit2 V         limit line 2 (default: the channel's limit)\n"
    "  --mean             draw the mean of the shown values\n"
    "  --chan2 N          a second project channel as the second series, on its own\n"
    "                     axis at the right edge (the manual Y range holds for both)\n";

}  // namespace lumivex::cli::help
