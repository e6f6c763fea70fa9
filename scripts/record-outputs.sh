#!/usr/bin/env bash
# Records what the programs write for a fixed demo database, so that a change
# meant to keep every output can be checked byte for byte:
#
#   scripts/record-outputs.sh OUTDIR            record into OUTDIR (made anew)
#   scripts/record-outputs.sh --compare A B     name every record that differs
#
# The demo database is written into a temporary folder with a fixed --today,
# so records from different days compare. Recorded: `channels`, `series`,
# `list` (text and --csv), `trace`, `render`, `windrose` and `rose` pictures,
# the `windrose` trace and the `rose` tables, `print` and `batch` PDFs as
# pdftoppm pages (PDFs themselves carry a creation time),
# and the files `correct` rewrites in a copy of the database. Each command's
# stdout, stderr and exit status are kept. The programs come from build/bin of
# this worktree unless LUMIVEX_BIN names another folder. Run it under the same
# locale for both records (LANG=C.UTF-8 is the reference; `list` follows LANG).
set -euo pipefail

usage() {
    echo "usage: $0 OUTDIR | --compare RECORD_A RECORD_B" >&2
    exit 2
}

compare() {
    local a=$1 b=$2
    [[ -f $a/MANIFEST && -f $b/MANIFEST ]] || { echo "$0: both folders must be records (MANIFEST missing)" >&2; exit 2; }
    local diffs
    diffs=$(diff <(grep -v '^#' "$a/MANIFEST") <(grep -v '^#' "$b/MANIFEST") || true)
    if [[ -z $diffs ]]; then
        echo "identical: $(grep -vc '^#' "$a/MANIFEST") records"
        return 0
    fi
    # Names only in A, only in B, or in both with other bytes.
    awk 'FNR == 1 { f++ } /^#/ { next } {
            h = $1; sub(/^[0-9a-f]+  /, ""); if (f == 1) a[$0] = h; else b[$0] = h
        } END {
            for (n in a) if (!(n in b)) print "only in A: " n; else if (a[n] != b[n]) print "differs:   " n
            for (n in b) if (!(n in a)) print "only in B: " n
        }' "$a/MANIFEST" "$b/MANIFEST" | sort -k3
    # Show the first lines of difference of the text records.
    local n=0
    while IFS= read -r name; do
        case $name in
            *.txt|*.csv|*.err|*.rc)
                if [[ -f $a/$name && -f $b/$name ]]; then
                    echo "--- $name"
                    diff "$a/$name" "$b/$name" | head -8 | cut -c1-200 || true
                    n=$((n + 1))
                    [[ $n -ge 12 ]] && break
                fi ;;
        esac
    done < <(diff <(grep -v '^#' "$a/MANIFEST") <(grep -v '^#' "$b/MANIFEST") | sed -n 's/^[<>] [0-9a-f]*  //p' | sort -u)
    return 1
}

[[ $# -ge 1 ]] || usage
if [[ $1 == --compare ]]; then
    [[ $# -eq 3 ]] || usage
    compare "$2" "$3"
    exit $?
fi
[[ $# -eq 1 ]] || usage

root=$(cd "$(dirname "$0")/.." && pwd)
bin=${LUMIVEX_BIN:-$root/build/bin}
cli=$bin/lumivex-cli
for prog in "$cli" "$bin/lumivex-demo"; do
    [[ -x $prog ]] || { echo "$0: $prog is missing; build first" >&2; exit 1; }
done
command -v pdftoppm >/dev/null || { echo "$0: pdftoppm is missing (poppler-utils)" >&2; exit 1; }

out=$1
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

today=2026-06-15
"$bin/lumivex-demo" "$work/db" --today "$today" >/dev/null
db=$work/db
nord=$db/Data/Nordhafen
sued=$db/Data/Suedpark
station=$db/Station/WELKAN.CFG
export QT_QPA_PLATFORM=offscreen

# run NAME ARGS...: stdout to NAME.txt, stderr to NAME.err, status to NAME.rc
run() {
    local name=$1
    shift
    local rc=0
    (cd "$work" && "$cli" "$@") >"$out/$name.txt" 2>"$out/$name.err" || rc=$?
    # Paths of the temporary folder vary between runs.
    sed -i "s|$work|WORK|g" "$out/$name.txt" "$out/$name.err"
    echo "$rc" >"$out/$name.rc"
}

# pdfpages NAME PDF: the PDF's pages as PNG pictures NAME-N.png
pdfpages() {
    local name=$1 pdf=$2
    if [[ -s $pdf ]]; then
        pdftoppm -r 60 -png "$pdf" "$out/$name"
        pdfinfo "$pdf" 2>/dev/null | grep -E '^(Pages|Page size):' >"$out/$name.pdfinfo.txt" || true
    fi
}

nordChans=(1 2 3 4 5 6 7 8 9 10 11 12 13 15)
suedChans=(1 4 8 9 15)
stationChans=(0 3 4 9 17 33)
intervals=(1 5 10 15 60 1440)

run channels-nord channels --project "$nord" --header
run channels-sued channels --project "$sued"
run channels-station channels --config "$station"

# Periods: a day, a week, a period across the year end, one with a gap-rich
# month end; the station around its split day (ten days back).
for c in "${nordChans[@]}"; do
    for iv in "${intervals[@]}"; do
        run "series-nord-c$c-i$iv-day" series --project "$nord" --chan "$c" \
            --from "2026-03-15 00:00" --to "2026-03-16 00:00" --interval "$iv" --header
    done
    run "series-nord-c$c-i60-month" series --project "$nord" --chan "$c" \
        --from "2026-01-25 00:00" --to "2026-03-05 00:00" --interval 60
    run "series-nord-c$c-i10-yearend" series --project "$nord" --chan "$c" \
        --from "2025-12-31 12:00" --to "2026-01-01 12:00" --interval 10
    run "list-nord-c$c-i15" list --project "$nord" --chan "$c" \
        --from "2026-03-15 00:00" --to "2026-03-16 00:00" --interval 15 --header
    run "list-nord-c$c-i60-csv" list --project "$nord" --chan "$c" \
        --from "2026-03-14 00:00" --to "2026-03-16 00:00" --interval 60 --csv "$out/list-nord-c$c-i60.csv"
done
for c in "${suedChans[@]}"; do
    run "series-sued-c$c-i10" series --project "$sued" --chan "$c" \
        --from "2026-02-01 00:00" --to "2026-02-02 06:00" --interval 10
    run "list-sued-c$c-i60" list --project "$sued" --chan "$c" \
        --from "2026-02-01 00:00" --to "2026-02-03 00:00" --interval 60
done
for c in "${stationChans[@]}"; do
    for iv in "${intervals[@]}"; do
        run "series-station-c$c-i$iv" series --config "$station" --chan "$c" \
            --from "2026-06-05 00:00" --to "2026-06-06 00:00" --interval "$iv"
    done
    run "series-station-c$c-i60-days" series --config "$station" --chan "$c" \
        --from "2026-06-01 00:00" --to "2026-06-12 00:00" --interval 60
done
run list-station-c0 list --config "$station" --chan 0 \
    --from "2026-06-05 00:00" --to "2026-06-05 12:00" --header
run list-station-c17-i10-csv list --config "$station" --chan 17 \
    --from "2026-06-05 00:00" --to "2026-06-06 00:00" --interval 10 --csv "$out/list-station-c17-i10.csv"

# Drawing calls and pictures.
for c in 1 4 8 9 15; do
    run "trace-nord-c$c" trace --project "$nord" --chan "$c" --from 2026-03-15 --to 2026-03-16 \
        --interval 10 --width 400 --height 300
    run "render-nord-c$c" render --project "$nord" --chan "$c" --from 2026-03-15 --to 2026-03-16 \
        --interval 10 --out "$out/render-nord-c$c.png"
done
run trace-nord-c4-mean-limits trace --project "$nord" --chan 4 --from 2026-03-10 --to 2026-03-17 \
    --interval 60 --mean --limit1 3.5 --limit2 7 --width 640 --height 480
run trace-nord-c7-range trace --project "$nord" --chan 7 --from 2026-03-15 --to 2026-03-16 \
    --interval 5 --ymin 0 --ymax 80 --width 800 --height 500
run trace-station-c0 trace --config "$station" --chan 0 --from 2026-06-05 --to 2026-06-06 \
    --interval 10 --width 400 --height 300
run render-station-c4 render --config "$station" --chan 4 --from 2026-06-01 --to 2026-06-08 \
    --interval 60 --mean --out "$out/render-station-c4.png"
run render-nord-c4-year render --project "$nord" --chan 4 --from 2025-01-01 --to 2026-01-01 \
    --interval 1440 --width 1200 --height 600 --out "$out/render-nord-c4-year.png"
run windrose-nord-c8 windrose --project "$nord" --chan 8 --from 2026-03-10 --to 2026-03-17 \
    --interval 10 --out "$out/windrose-nord-c8.png"
run windrose-nord-c8-trace windrose --project "$nord" --chan 8 --from 2026-03-10 --to 2026-03-17 \
    --interval 10 --trace
for kind in frequency speed concentration; do
    run "rose-nord-c8-$kind" rose --project "$nord" --chan 8 --from 2026-03-10 --to 2026-03-17 \
        --interval 10 --kind "$kind" --table --header
    run "rose-nord-c8-$kind-picture" rose --project "$nord" --chan 8 --from 2026-03-10 --to 2026-03-17 \
        --interval 10 --kind "$kind" --out "$out/rose-nord-c8-$kind.png"
done

# Print pages.
run print-nord-c4 print --pdf "$work/p1.pdf" --project "$nord" --chan 4 \
    --from "2026-03-15 00:00" --to "2026-03-16 00:00" --interval 10 --mean
pdfpages print-nord-c4 "$work/p1.pdf"
run print-nord-c7-list print --pdf "$work/p2.pdf" --list --project "$nord" --chan 7 \
    --from "2026-03-15 00:00" --to "2026-03-17 00:00" --interval 15
pdfpages print-nord-c7-list "$work/p2.pdf"
run print-station-c0 print --pdf "$work/p3.pdf" --config "$station" --chan 0 \
    --from "2026-06-05 00:00" --to "2026-06-06 00:00" --interval 10
pdfpages print-station-c0 "$work/p3.pdf"
run batch-nord batch --pdf "$work/b1.pdf" --project "$nord" --from "2026-03-15 00:00" --to "2026-03-17 00:00"
pdfpages batch-nord "$work/b1.pdf"

# Across the year end with and without --across-years, and the manual range
# on both axes of a second channel: every command that reads a period.
yearend=(--from "2025-12-31 12:00" --to "2026-01-01 12:00")
for across in "" --across-years; do
    tag=${across:+-across}
    for c in 1 4 8 15; do
        run "series-nord-c$c-i10-yearend$tag" series --project "$nord" --chan "$c" "${yearend[@]}" \
            --interval 10 $across
    done
    run "list-nord-c4-i60-yearend$tag" list --project "$nord" --chan 4 "${yearend[@]}" --interval 60 $across
    run "stats-nord-c4-yearend$tag" stats --project "$nord" --chan 4 "${yearend[@]}" --interval 60 $across
    run "stats-nord-c8-yearend$tag" stats --project "$nord" --chan 8 "${yearend[@]}" --interval 10 $across
    run "profile-nord-c4-yearend$tag" profile --project "$nord" --chan 4 "${yearend[@]}" --interval 60 \
        --by hour --header $across
    run "trace-nord-c7-yearend$tag" trace --project "$nord" --chan 7 "${yearend[@]}" --interval 10 \
        --width 640 --height 480 $across
    run "trace-nord-c7-chan2-c4-yearend$tag" trace --project "$nord" --chan 7 --chan2 4 "${yearend[@]}" \
        --interval 10 --width 640 --height 480 $across
    run "trace-nord-c7-chan2-c4-range-yearend$tag" trace --project "$nord" --chan 7 --chan2 4 "${yearend[@]}" \
        --interval 10 --ymin -5 --ymax 60 --width 640 --height 480 $across
    run "windrose-nord-c8-yearend$tag" windrose --project "$nord" --chan 8 "${yearend[@]}" --interval 10 \
        --trace $across
    run "rose-nord-c8-concentration-yearend$tag" rose --project "$nord" --chan 8 "${yearend[@]}" \
        --interval 10 --kind concentration --table --header $across
    run "batch-nord-yearend$tag" batch --pdf "$work/b-yearend$tag.pdf" --project "$nord" "${yearend[@]}" $across
    pdfpages "batch-nord-yearend$tag" "$work/b-yearend$tag.pdf"
    # The report's pages carry the time they were printed: its text without
    # the lines that name it.
    run "report-nord-c4-yearend$tag" report --pdf "$work/r-yearend$tag.pdf" --project "$nord" --chan 4 \
        "${yearend[@]}" --interval 60 $across
    if [[ -s $work/r-yearend$tag.pdf ]]; then
        pdftotext -layout "$work/r-yearend$tag.pdf" - | grep -v "Gedruckt am" \
            >"$out/report-nord-c4-yearend$tag.pdftext.txt" || true
    fi
done
run trace-nord-c7-chan2-c4-range trace --project "$nord" --chan 7 --chan2 4 --from 2026-03-15 --to 2026-03-16 \
    --interval 5 --ymin 0 --ymax 80 --width 800 --height 500

# Correction on a copy: the rewritten files themselves are the record.
for kind in wind dust; do
    rm -rf "$work/copy"
    cp -a "$db" "$work/copy"
    run "correct-$kind" correct --project "$work/copy/Data/Nordhafen" --kind "$kind" --factor 0.9
    mkdir -p "$out/correct-$kind"
    (cd "$work/copy" && find . -type f -newer "$db/ZEK.ini" -print0 | sort -z |
        xargs -0 -r sha256sum) >"$out/correct-$kind/changed-files.txt"
    (cd "$work/copy" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$out/correct-$kind/all-files.txt"
    run "correct-$kind-series" series --project "$work/copy/Data/Nordhafen" --chan "$([[ $kind == wind ]] && echo 6 || echo 15)" \
        --from "2026-03-15 00:00" --to "2026-03-16 00:00" --interval 60
done
# A bad factor and a station: the messages.
run correct-bad-factor correct --project "$nord" --kind wind --factor abc
run correct-station correct --config "$station" --kind wind --factor 0.9

# Messages for damaged input and wrong calls.
run err-nochan series --project "$nord" --chan 99 --from 2026-03-15 --to 2026-03-16
run err-noproject series --project "$work/nowhere" --chan 1 --from 2026-03-15 --to 2026-03-16
run err-nofile-series series --project "$nord" --chan 1 --from 2020-03-15 --to 2020-03-16 --interval 10
run err-nofile-list list --project "$nord" --chan 1 --from 2020-03-15 --to 2020-03-16 --interval 10 --header
run err-nofile-render render --project "$nord" --chan 4 --from 2020-03-15 --to 2020-03-16 --out "$work/none.png"
run err-nofile-print print --pdf "$work/none.pdf" --project "$nord" --chan 4 --from 2020-03-15 --to 2020-03-16
run err-period-beyond-file series --project "$nord" --chan 1 --from "2026-12-30 00:00" --to "2026-12-31 00:00" --interval 60
printf 'kaputt' >"$work/broken.CFG"
run err-broken-cfg channels --config "$work/broken.CFG"

{
    echo "# lumivex output record; demo --today $today; LANG=${LANG:-}; LC_ALL=${LC_ALL:-}"
    (cd "$out" && find . -type f ! -name MANIFEST -print0 | sort -z | xargs -0 sha256sum)
} >"$out/MANIFEST"
echo "recorded $(grep -vc '^#' "$out/MANIFEST") files into $out"
