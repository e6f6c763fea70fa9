#!/usr/bin/env bash
# Large data held: writes a project with 10 years of 15 channels and a
# station with a year of daily files of 34 channels (lumivex-largedata), then
#  1. loads a full year of every project channel at every interval with
#     `lumivex-cli series` and `lumivex-cli list`, and the station's full year
#     with `lumivex-cli list`, each under /usr/bin/time -v: the peak resident
#     memory above the same command on a one-minute period must stay within
#     3 times the bytes of the data files read;
#  2. runs bench/large_data_bench, which loads the same data ten times in one
#     process and reports the first and the tenth load (ratio = tenth/first).
# Usage: scripts/large-data.sh [data-folder]   (default /tmp/lumivex-large)
#   BUILD_DIR  a RelWithDebInfo build with benchmarks (default build)
#   CHANNELS   project channels to load (default: all 15)
# Exit 1 when a load exceeds the memory bound or fails.
set -euo pipefail
cd "$(dirname "$0")/.."
DATA=${1:-/tmp/lumivex-large}
BUILD_DIR=${BUILD_DIR:-build}
CHANNELS=${CHANNELS:-"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"}
YEAR=2020          # a leap year inside the project's ten years
STATION_YEAR=2024
BIN="$BUILD_DIR/bin"

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVEX_BENCH=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$(nproc)" --target lumivex-cli lumivex-largedata large_data_bench
if [ ! -f "$DATA/Station/WELKAN.CFG" ]; then
  echo "writing the data set into $DATA"
  /usr/bin/time -f "written in %e s" "$BIN/lumivex-largedata" "$DATA" --years 10 --last-year 2024
fi
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
chmod 700 "$XDG_RUNTIME_DIR"

# Peak resident set size in KB of a command (its output discarded).
peak_kb() {
  /usr/bin/time -v "$@" 2>&1 >/dev/null | awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}'
}

fail=0
printf '%-8s %-6s %-8s %10s %10s %10s %7s %s\n' command chan interval read_KB peak_KB base_KB ratio ok
check() {  # check <label> <chan> <interval> <bytes-read> <command...>
  local label=$1 chan=$2 iv=$3 bytes=$4
  shift 4
  local peak base ratio ok
  peak=$(peak_kb "$@" --from "$FROM" --to "$TO")
  base=$(peak_kb "$@" --from "$FROM" --to "$BASE_TO")
  ratio=$(awk -v p="$peak" -v b="$base" -v r="$bytes" 'BEGIN { printf "%.2f", (p - b) * 1024 / r }')
  ok=$(awk -v x="$ratio" 'BEGIN { print (x <= 3.0) ? "yes" : "NO" }')
  [ "$ok" = yes ] || fail=1
  printf '%-8s %-6s %-8s %10d %10d %10d %7s %s\n' "$label" "$chan" "$iv" $((bytes / 1024)) "$peak" "$base" "$ratio" "$ok"
}

INI="$DATA/Projekt/ZEK.ini"
FROM="$YEAR-01-01 00:00"; TO="$YEAR-12-31 23:59"; BASE_TO="$YEAR-01-01 00:01"
for chan in $CHANNELS; do
  file=$(printf '%s/Projekt/Messwerte/Kanal%02d_%d.chn' "$DATA" "$chan" "$YEAR")
  bytes=$(( $(stat -c %s "$file") - 1024 ))
  [ "$chan" = 8 ] && bytes=$((bytes * 2))  # the wind direction also reads its speed channel 4
  for iv in 1 5 10 15 60 1440; do
    check series "$chan" "$iv" "$bytes" "$BIN/lumivex-cli" series --config "$INI" --chan "$chan" --interval "$iv"
    check list "$chan" "$iv" "$bytes" "$BIN/lumivex-cli" list --config "$INI" --chan "$chan" --interval "$iv"
  done
done

FROM="$STATION_YEAR-01-01 00:00"; TO="$STATION_YEAR-12-31 23:59"; BASE_TO="$STATION_YEAR-01-01 00:01"
bytes=$(cat "$DATA"/Station/"$STATION_YEAR"*.KMH | wc -c)
check list station year "$bytes" "$BIN/lumivex-cli" list --config "$DATA/Station/WELKAN.CFG" --chan 0

echo
echo "ten loads in one process (bench/large_data_bench):"
LUMIVEX_LARGE_DATA="$DATA" QT_QPA_PLATFORM=offscreen "$BIN/large_data_bench" 2>&1 | grep -E '^BM_' |
  sed -E 's/ +[0-9.]+ ms +[0-9.]+ ms +1 / /; s/fastest_ms=[^ ]* //; s/slowest_ms=[^ ]*//'
exit $fail
