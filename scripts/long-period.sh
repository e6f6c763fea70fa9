#!/usr/bin/env bash
# Peak memory and time of the command line on the longest periods, read
# across years on the demo database beside the programs (two years of
# files): the calendar's last day as end (refused: longer than a hundred
# years), the hundred years from the demo's first year (two years of files,
# 98 without), and the last hundred years of the calendar (no file at all),
# each at one minute and one day, for every command that reads a period.
# Memory must follow the data, not the period: every run stays below
# LIMIT_MB (default 200) and LIMIT_S seconds (default 1).
#
#   scripts/long-period.sh [BUILD_DIR]    (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${1:-build}
CLI=$BUILD_DIR/bin/lumivex-cli
PROJECT=$BUILD_DIR/bin/Data/Nordhafen
LIMIT_MB=${LIMIT_MB:-200}
LIMIT_S=${LIMIT_S:-1}
[ -x "$CLI" ] && [ -d "$PROJECT" ] || { echo "long-period.sh: no built $CLI with the demo database" >&2; exit 2; }
first=$(ls "$PROJECT/Messwerte" | sed -n 's/^Kanal01_\([0-9]\{4\}\)\.chn$/\1/p' | sort | head -1)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$out
# A run that would take the period's memory ends at 4 GB of address space
# instead of pressing the machine.
ulimit -v $((4 * 1024 * 1024))

failed=0
printf '%-9s %-8s %-26s %6s %6s %8s %s\n' command interval period exit MB seconds ""
for period in "$first-01-01 9999-12-31" "$first-01-01 $((first + 100))-01-01" "9900-01-01 9999-12-31"; do
  read -r from to <<<"$period"
  for interval in 1 1440; do
    for cmd in series list stats trace render windrose rose print; do
      chan=1
      extra=()
      case $cmd in
        render) extra=(--out "$out/x.png") ;;
        windrose) chan=8 extra=(--out "$out/x.png") ;;
        rose) chan=8 extra=(--table) ;;
        print) extra=(--pdf "$out/x.pdf") ;;
      esac
      args=(--project "$PROJECT" --chan "$chan" --from "$from" --to "$to" --interval "$interval" --across-years)
      if [ "$cmd" = print ]; then args=(--pdf "$out/x.pdf" "${args[@]}"); extra=(); fi
      rc=0
      /usr/bin/time -f '%M %e' -o "$out/time" "$CLI" "$cmd" "${args[@]}" "${extra[@]}" >/dev/null 2>"$out/err" || rc=$?
      read -r kb seconds < <(tail -1 "$out/time")
      mb=$((kb / 1024))
      verdict=ok
      if [ "$mb" -ge "$LIMIT_MB" ] || awk -v s="$seconds" -v l="$LIMIT_S" 'BEGIN { exit !(s >= l) }' ||
        [ "$rc" -gt 2 ]; then
        verdict="OVER ($(head -1 "$out/err"))"
        failed=1
      fi
      printf '%-9s %-8s %-26s %6s %6s %8s %s\n' "$cmd" "$interval" "$from..$to" "$rc" "$mb" "$seconds" "$verdict"
    done
  done
done
exit $failed
