#!/usr/bin/env bash
# Runs every machine-readable output of lumivex-cli under C.UTF-8 and under
# de_DE.UTF-8 on a demo database with a fixed day and compares them byte for
# byte: stdout, stderr and exit status of each command (`series`, `channels`,
# `stats`, `trace`, `windrose --trace`, the `pages` line of `batch`, the
# lines of `correct` and the files it rewrites, error lines of bad options).
# The texts a drawing prints (PrintText lines of a trace: axis labels with
# the locale's decimal separator, dates with its date separator) are what the
# user reads, and where a text is aligned by its width its place moves with
# it; texts and the points set just before them are compared by count, and
# every other trace line (the numbers of every drawing call) byte for byte. `list` and `render` are texts and pictures for persons and are not
# compared. Exit status 0 when everything matches; the differences otherwise.
#   LUMIVEX_BIN  folder of the programs (default: build/bin of this worktree)
set -euo pipefail
cd "$(dirname "$0")/.."
BIN=${LUMIVEX_BIN:-$(pwd)/build/bin}
CLI=$BIN/lumivex-cli
WORK=$(mktemp -d /tmp/lumivex-locales.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
for loc in C.UTF-8 de_DE.UTF-8; do
  locale -a 2>/dev/null | grep -qix "$(echo "$loc" | sed 's/UTF-8/utf-\\?8/I')" ||
    { echo "$0: the locale $loc is not installed (scripts/install-deps.sh)" >&2; exit 2; }
done

"$BIN/lumivex-demo" "$WORK/db" --today 2024-03-20 >/dev/null
P=$WORK/db/Data/Nordhafen
ST=$WORK/db/Station/WELKAN.CFG
PERIOD=(--from 2024-03-18 --to 2024-03-20)
"$CLI" series --project "$P" --chan 7 "${PERIOD[@]}" --interval 10 --header >"$WORK/series.txt"

# name | arguments (one command line, words split by the shell)
CASES=(
  "series_mean|series --project $P --chan 7 ${PERIOD[*]} --interval 10 --header"
  "series_direction|series --project $P --chan 8 --from 2024-03-01 --to 2024-03-20 --interval 60"
  "series_minutes|series --project $P --chan 4 ${PERIOD[*]} --interval 1"
  "series_across_years|series --project $P --chan 7 --from 2023-12-31 --to 2024-01-02 --interval 60 --across-years"
  "series_station|series --config $ST --chan 0 --from 2024-03-15 --to 2024-03-16 --interval 10"
  "channels_project|channels --project $P --header"
  "channels_station|channels --config $ST"
  "stats|stats --project $P --chan 7 --from 2024-03-01 --to 2024-03-20 --interval 10 --limit1 50.5 --limit2 40.5"
  "trace_limits|trace --project $P --chan 7 ${PERIOD[*]} --interval 10 --limit1 50.5 --limit2 40.5 --mean --width 640 --height 400"
  "trace_manual_scale|trace --project $P --chan 4 ${PERIOD[*]} --interval 10 --ymin 0.5 --ymax 12.25"
  "trace_series_file|trace --series $WORK/series.txt --title Staub --unit ug/m3 --limit1 50.5"
  "windrose_trace|windrose --project $P --chan 8 ${PERIOD[*]} --interval 10 --trace --width 500 --height 400"
  "batch_pages|batch --pdf $WORK/batch.pdf --project $P ${PERIOD[*]}"
  "error_comma_option|trace --project $P --chan 7 ${PERIOD[*]} --limit1 2,5"
  "error_factor|correct --project $P --kind wind --factor abc"
  "error_missing_file|series --project $P --chan 7 --from 2020-01-01 --to 2020-01-02 --interval 10"
)

run_case() {  # loc name args...
  local loc=$1 name=$2
  shift 2
  local out=$WORK/$loc
  mkdir -p "$out"
  set +e
  LANG=$loc LC_ALL=$loc "$CLI" "$@" >"$out/$name.out" 2>"$out/$name.err"
  echo $? >"$out/$name.rc"
  set -e
  if [[ $name == *trace* ]]; then
    # Drawn texts follow the user's locale, and so does the place of a text
    # aligned by its width (the SetPoint right before it).
    awk 'NR > 1 { if ($1 == "PrintText" && prev ~ /^SetPoint /) prev = "SetPoint (text place)"; print prev }
         { prev = $0 } END { if (NR) print prev }' "$out/$name.out" |
      sed -E 's/^PrintText .*/PrintText (text)/' >"$out/$name.out.tmp"
    mv "$out/$name.out.tmp" "$out/$name.out"
  fi
}

for loc in C.UTF-8 de_DE.UTF-8; do
  for c in "${CASES[@]}"; do
    IFS=' ' read -r -a args <<<"${c#*|}"
    run_case "$loc" "${c%%|*}" "${args[@]}"
  done
  # correct rewrites the derived channel's files in a copy of the database.
  rm -rf "$WORK/copy" && cp -r "$WORK/db" "$WORK/copy"
  set +e
  LANG=$loc LC_ALL=$loc "$CLI" correct --project "$WORK/copy/Data/Nordhafen" --kind wind --factor 0.9 \
    >"$WORK/$loc/correct.out" 2>"$WORK/$loc/correct.err"
  echo $? >"$WORK/$loc/correct.rc"
  set -e
  sed "s|$WORK/copy|COPY|g" -i "$WORK/$loc/correct.err"
  cat "$WORK"/copy/Data/Nordhafen/Messwerte/Kanal06_*.chn | sha256sum >"$WORK/$loc/correct.files"
done

status=0
count=0
for f in "$WORK"/C.UTF-8/*; do
  name=$(basename "$f")
  count=$((count + 1))
  if ! cmp -s "$f" "$WORK/de_DE.UTF-8/$name"; then
    echo "differs: $name"
    diff "$f" "$WORK/de_DE.UTF-8/$name" | head -6 || true
    status=1
  fi
done
bad=$(grep -L '^0$' "$WORK"/C.UTF-8/*.rc | grep -v error_ || true)
if [[ -n $bad ]]; then
  echo "commands that failed: $bad"
  status=1
fi
[[ $status -eq 0 ]] && echo "identical under C.UTF-8 and de_DE.UTF-8: $count outputs of $((${#CASES[@]} + 1)) commands"
exit $status
