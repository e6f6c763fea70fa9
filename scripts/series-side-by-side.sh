#!/usr/bin/env bash
# Measures `lumivex-cli series` of a year at 10 minutes (2024, a leap year:
# 52,704 intervals) as a whole process, side by side in one hyperfine run with
#   plain   bench/plain/plain_series.cpp, built here with g++ -O2: standard C++
#           that reads the yearly file, averages it and writes the same rows
#           with std::to_chars (its output is checked to be byte-identical);
#   pandas  read, mask, resample and print the same rows with pandas (Debian's
#           python3-pandas), when it is installed.
# and prints the ratios beside the targets: series at most 2.5 x plain, and
# at least 10 x faster than pandas. `list`, `trace` and `channels` of the same
# project are timed in the same run for the record.
#   RUNS         runs per command (default 20), after 3 warm-up runs
#   LUMIVEX_BIN  folder of the programs (default: build/bin of this worktree)
# Needs hyperfine (apt-get install hyperfine). The machine's load shows in the
# figures: compare the ratios of one run, not figures of different runs.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BIN=${LUMIVEX_BIN:-$ROOT/build/bin}
RUNS=${RUNS:-20}
command -v hyperfine >/dev/null || { echo "$0: needs hyperfine (apt-get install hyperfine)" >&2; exit 2; }
[ -x "$BIN/lumivex-cli" ] || { echo "$0: build first ($BIN/lumivex-cli missing)" >&2; exit 2; }

WORK=$(mktemp -d /tmp/lumivex-side-by-side.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
"$BIN/lumivex-demo" "$WORK/db" --today 2025-01-02 >/dev/null
P=$WORK/db/Data/Nordhafen
FILE=$P/Messwerte/Kanal07_2024.chn
g++ -O2 -std=c++20 -o "$WORK/plain_series" "$ROOT/bench/plain/plain_series.cpp"

SERIES="$BIN/lumivex-cli series --project $P --chan 7 --from 2024-01-01 --to 2025-01-01 --interval 10"
PLAIN="$WORK/plain_series $FILE 2024 10"
$SERIES >"$WORK/ours.txt"
$PLAIN >"$WORK/plain.txt"
cmp -s "$WORK/ours.txt" "$WORK/plain.txt" ||
  { echo "$0: the plain program's rows differ from series' rows" >&2; exit 1; }
echo "rows: $(wc -l <"$WORK/ours.txt") (52,704 intervals; one row per run of empty intervals), same bytes from both"

COMMANDS=("$SERIES" "$PLAIN")
NAMES=(series plain)
PY=""
for py in /usr/bin/python3 python3; do
  if command -v "$py" >/dev/null && "$py" -c "import pandas" 2>/dev/null; then PY=$py; break; fi
done
if [ -n "$PY" ]; then
  cat >"$WORK/pandas_series.py" <<'PYEOF'
import sys
import numpy as np
import pandas as pd
path, year, interval = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
v = np.fromfile(path, dtype="<f8", offset=1024)
s = pd.Series(v, index=pd.date_range(f"{year}-01-01", periods=len(v), freq="min"))
s = s.where((s.abs() < 99999900) & (s != 0))
m = s.resample(f"{interval}min").mean().dropna()
day = (m.index - pd.Timestamp("1899-12-30")) / pd.Timedelta(days=1)
out = pd.DataFrame({"t": day, "iso": m.index.strftime("%Y-%m-%dT%H:%M"), "y1": m.values, "y2": 99999900})
out.to_csv(sys.stdout, sep="\t", header=False, index=False, float_format="%.17g")
PYEOF
  COMMANDS+=("$PY $WORK/pandas_series.py $FILE 2024 10")
  NAMES+=(pandas)
else
  echo "pandas: not installed (Debian: apt-get install python3-pandas); measured without it"
fi
COMMANDS+=("$BIN/lumivex-cli list --project $P --chan 7 --from 2024-01-01 --to 2025-01-01 --interval 10"
           "$BIN/lumivex-cli trace --project $P --chan 7 --from 2024-01-01 --to 2025-01-01 --interval 10 --width 1200 --height 600"
           "$BIN/lumivex-cli channels --project $P")
NAMES+=(list trace channels)

ARGS=()
for i in "${!COMMANDS[@]}"; do ARGS+=(-n "${NAMES[$i]}" "${COMMANDS[$i]}"); done
echo "load before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
hyperfine -N -w 3 -r "$RUNS" --output=pipe --export-csv "$WORK/times.csv" "${ARGS[@]}"
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

# Medians in milliseconds, and the ratios against the targets.
awk -F, 'NR > 1 { med[$1] = $4 * 1000 }
  END {
    printf "\nmedian ms:"; for (n in med) printf " %s %.1f", n, med[n]; printf "\n"
    r = med["series"] / med["plain"]
    printf "series / plain  = %.2f (target <= 2.5): %s\n", r, (r <= 2.5 ? "met" : "NOT met")
    if ("pandas" in med) {
      q = med["pandas"] / med["series"]
      printf "pandas / series = %.1f (target >= 10): %s\n", q, (q >= 10 ? "met" : "NOT met")
    }
  }' "$WORK/times.csv"
