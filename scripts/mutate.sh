#!/usr/bin/env bash
# Mutation run over the core libraries: each mutant of scripts/mutants.tsv
# (one small change of the kind a real fault looks like) is applied to a
# scratch copy of the tree, the test binary of the changed file's layer is
# rebuilt incrementally and run, and the change is reverted. A mutant that
# makes a test fail is killed; one that passes every test survived.
#
#   scripts/mutate.sh [--list FILE] [--only REGEX] [--jobs N]
#
#   --list FILE   the mutant list (default scripts/mutants.tsv)
#   --only REGEX  run only the mutants whose id matches (grep -E)
#   --jobs N      parallel compile jobs (default 6; more are capped at 6, and
#                 the run says so)
#   --check       only check that every pattern occurs once in the working
#                 tree (no copy, no build): for updating the list
#   MUTATE_DIR    scratch folder, kept between runs so that the next run
#                 builds incrementally (default build-mutate/ in the tree)
#   MUTATE_TIMEOUT  seconds a test binary may take before the mutant counts
#                 as killed by a hang (default: 30 plus 20 times what the
#                 binary takes on the unchanged tree)
#
# The working tree is only read: the scratch copy takes its tracked and
# untracked (not ignored) files, with uncommitted changes. A pattern that
# does not occur exactly once in its file, or a mutant that does not build,
# is a broken list entry: it is reported as such and never counted as a kill.
# Exit status: 0 every mutant killed or marked equivalent, 3 survivors,
# 1 broken entries, 2 the unchanged tree does not build or pass.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

LIST=scripts/mutants.tsv
ONLY=
JOBS=6
CHECK=0
while [ $# -gt 0 ]; do
  case "$1" in
    --list) LIST=$2; shift 2 ;;
    --only) ONLY=$2; shift 2 ;;
    --jobs) JOBS=$2; shift 2 ;;
    --check) CHECK=1; shift ;;
    -h | --help) sed -n '2,27p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "mutate.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
  esac
done
if [ "$JOBS" -gt 6 ] 2>/dev/null; then
  echo "mutate.sh: --jobs $JOBS capped at 6 (the machine is shared with other builds)" >&2
  JOBS=6
fi
[ -f "$LIST" ] || { echo "mutate.sh: no mutant list '$LIST'" >&2; exit 2; }
LIST=$(cd "$(dirname "$LIST")" && pwd)/$(basename "$LIST")

SCRATCH=${MUTATE_DIR:-$ROOT/build-mutate}
TREE=$SCRATCH/tree
BUILD=$SCRATCH/build

# --- the list ---------------------------------------------------------------
# One mutant a line, fields separated by tabs:
#   id  file  pattern  replacement  why  [equivalent: reason]
# {NL} in a pattern or replacement stands for a line break; an empty
# replacement deletes the pattern. Empty lines and lines starting with # are
# skipped.
ids=() files=() patterns=() replacements=() whys=() marks=()
lineno=0
broken_list=0
while IFS= read -r line || [ -n "$line" ]; do
  lineno=$((lineno + 1))
  [ -z "${line//[[:space:]]/}" ] && continue
  [ "${line:0:1}" = "#" ] && continue
  # Split at every tab by hand: read -a would merge the tabs around an
  # empty field.
  f=()
  rest=$line
  while [[ $rest == *$'\t'* ]]; do
    f+=("${rest%%$'\t'*}")
    rest=${rest#*$'\t'}
  done
  f+=("$rest")
  if [ "${#f[@]}" -lt 5 ]; then
    echo "BROKEN  $LIST:$lineno: ${#f[@]} fields, 5 or 6 needed" >&2
    broken_list=$((broken_list + 1))
    continue
  fi
  if [ -n "$ONLY" ] && ! grep -Eq -- "$ONLY" <<<"${f[0]}"; then continue; fi
  ids+=("${f[0]}") files+=("${f[1]}") whys+=("${f[4]}")
  patterns+=("${f[2]//\{NL\}/$'\n'}") replacements+=("${f[3]//\{NL\}/$'\n'}")
  marks+=("${f[5]:-}")
done <"$LIST"
[ "${#ids[@]}" -gt 0 ] || { echo "mutate.sh: no mutant selected" >&2; exit 2; }

# The test binary of a source file's layer: src/<layer>/... -> test_<layer>,
# except where a layer's tests live with another: the appliers of src/series
# are tested in test_data, the command line of tools/cli end to end in
# test_tools.
layer_of() {
  case "$1" in
    src/series/*) echo test_data ;;
    tools/cli/*) echo test_tools ;;
    src/*/*)
      local rest=${1#src/}
      printf 'test_%s\n' "${rest%%/*}"
      ;;
    *) return 1 ;;
  esac
}

# The number of times the literal text $2 occurs in the file $1.
count_in() {
  local content rest
  content=$(<"$1")
  rest=${content//"$2"/}
  echo $(((${#content} - ${#rest}) / ${#2}))
}

# Why the mutant's pattern does not apply to the file under $1, or nothing.
check_entry() {  # root file pattern replacement
  layer_of "$2" >/dev/null || { echo "not a file under src/<layer>/ or tools/cli/"; return; }
  [ -f "$1/$2" ] || { echo "no such file"; return; }
  [ -n "$3" ] || { echo "empty pattern"; return; }
  [ "$3" != "$4" ] || { echo "the replacement equals the pattern"; return; }
  local n
  n=$(count_in "$1/$2" "$3")
  [ "$n" -eq 1 ] || echo "the pattern occurs $n times (once needed): $3"
}

if [ "$CHECK" -eq 1 ]; then
  bad=$broken_list
  for i in "${!ids[@]}"; do
    why=$(check_entry "$ROOT" "${files[$i]}" "${patterns[$i]}" "${replacements[$i]}")
    if [ -n "$why" ]; then
      printf 'BROKEN    %-28s %s: %s\n' "${ids[$i]}" "${files[$i]}" "$why"
      bad=$((bad + 1))
    fi
  done
  echo "== ${#ids[@]} mutants checked, $bad broken"
  [ "$bad" -eq 0 ]
  exit
fi

# --- the scratch copy -------------------------------------------------------
# Files are copied only where their content differs, so that the scratch
# build stays incremental; a copied (or reverted) file gets a new time stamp
# and is compiled again. Files gone from the tree go from the copy too.
mkdir -p "$TREE"
SCRATCH=$(cd "$SCRATCH" && pwd)
TREE=$SCRATCH/tree
BUILD=$SCRATCH/build
case "$SCRATCH/" in
  "$ROOT/src/"* | "$ROOT/tests/"* | "$ROOT/scripts/"*)
    echo "mutate.sh: MUTATE_DIR lies inside the sources" >&2
    exit 2
    ;;
esac
echo "== copying the tree to $TREE"
wanted=$(mktemp)
present=$(mktemp)
trap 'rm -f "$wanted" "$present"' EXIT
git ls-files -z --cached --others --exclude-standard | tr '\0' '\n' | grep -v '^build-mutate/' |
  while IFS= read -r f; do [ -f "$f" ] && printf '%s\n' "$f"; done | sort >"$wanted"
while IFS= read -r f; do
  if ! cmp -s "$f" "$TREE/$f"; then
    mkdir -p "$TREE/$(dirname "$f")"
    cp "$f" "$TREE/$f"
  fi
done <"$wanted"
(cd "$TREE" && find . -type f | sed 's|^\./||' | sort) >"$present"
comm -13 "$wanted" "$present" | while IFS= read -r f; do rm -f "$TREE/$f"; done

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
else
  echo "mutate.sh: ccache not found, every rebuild compiles in full (apt-get install ccache)" >&2
fi
cmake -S "$TREE" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLUMIVEX_BENCH=OFF "${launcher[@]}" \
  >"$SCRATCH/configure.log" 2>&1 || { cat "$SCRATCH/configure.log"; echo "mutate.sh: configure failed" >&2; exit 2; }


# Seconds each test binary may take (set from the run on the unchanged tree).
declare -A limit
run_tests() {  # binary; the status of the test run, 124 on a hang
  # The first failure decides; a mutant may also make a later test wait.
  (cd "$BUILD" && QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    timeout "${limit[$1]:-300}" "bin/$1" --gtest_brief=1 --gtest_fail_fast >"$SCRATCH/last-test.log" 2>&1)
}

# --- the unchanged tree -----------------------------------------------------
layers=$(for f in "${files[@]}"; do layer_of "$f" || true; done | sort -u)
echo "== building and running the unchanged tree: $(echo $layers)"
# The window and command-line tests read the demo database beside the
# programs, which the build writes (an ALL target no test binary depends on).
cmake --build "$BUILD" -j "$JOBS" --target demo_database >"$SCRATCH/build.log" 2>&1 || {
  tail -30 "$SCRATCH/build.log"
  echo "mutate.sh: the unchanged tree does not build the demo database" >&2
  exit 2
}
for t in $layers; do
  if ! cmake --build "$BUILD" -j "$JOBS" --target "$t" >"$SCRATCH/build.log" 2>&1; then
    tail -30 "$SCRATCH/build.log"
    echo "mutate.sh: the unchanged tree does not build $t" >&2
    exit 2
  fi
  started=$(date +%s%N)
  if ! run_tests "$t"; then
    tail -30 "$SCRATCH/last-test.log"
    echo "mutate.sh: $t fails on the unchanged tree; fix that first" >&2
    exit 2
  fi
  ms=$((($(date +%s%N) - started) / 1000000))
  limit[$t]=${MUTATE_TIMEOUT:-$((30 + 20 * ms / 1000))}
  echo "   $t passes in $ms ms (a mutant's run may take ${limit[$t]} s)"
done

# --- the mutants ------------------------------------------------------------
killed=0 survived=0 equivalent=0 broken=$broken_list
survivors=()
restore() {  # file: the original back, with a new time stamp
  cp "$SCRATCH/original" "$TREE/$1"
  touch "$TREE/$1"
}
for i in "${!ids[@]}"; do
  id=${ids[$i]} file=${files[$i]} pat=${patterns[$i]} rep=${replacements[$i]} mark=${marks[$i]}
  label=$(printf '%-28s %s' "$id" "$file")
  why=$(check_entry "$TREE" "$file" "$pat" "$rep")
  if [ -n "$why" ]; then
    echo "BROKEN    $label: $why"
    broken=$((broken + 1))
    continue
  fi
  test_bin=$(layer_of "$file")
  cp "$TREE/$file" "$SCRATCH/original"
  content=$(<"$TREE/$file")
  printf '%s\n' "${content/"$pat"/"$rep"}" >"$TREE/$file"
  if cmp -s "$TREE/$file" "$SCRATCH/original"; then
    restore "$file"
    echo "BROKEN    $label: the replacement changes nothing"
    broken=$((broken + 1))
    continue
  fi
  if ! cmake --build "$BUILD" -j "$JOBS" --target "$test_bin" >"$SCRATCH/build.log" 2>&1; then
    restore "$file"
    echo "BROKEN    $label: does not build (a mutant must compile; see $SCRATCH/build-$id.log)"
    cp "$SCRATCH/build.log" "$SCRATCH/build-$id.log"
    broken=$((broken + 1))
    continue
  fi
  status=0
  run_tests "$test_bin" || status=$?
  restore "$file"
  if [ "$status" -ne 0 ]; then
    how=$(grep -m1 -o '^\[  FAILED  \] [^ ,]*' "$SCRATCH/last-test.log" | cut -c14-)
    how="by ${how:-a crash (status $status)}"
    [ "$status" -eq 124 ] && how="by a hang of ${limit[$test_bin]} s"
    [ -n "$mark" ] && how="$how, though marked: $mark"
    killed=$((killed + 1))
    printf 'KILLED    %s  %s\n' "$label" "$how"
  elif [ -n "$mark" ]; then
    equivalent=$((equivalent + 1))
    printf 'EQUIVALENT %s  [%s]\n' "$label" "$mark"
  else
    survived=$((survived + 1))
    survivors+=("$id")
    printf 'SURVIVED  %s  [%s] %s\n' "$label" "$test_bin" "${whys[$i]}"
  fi
done

# The last mutated file is back; rebuild so the copy's objects match it.
cmake --build "$BUILD" -j "$JOBS" --target $layers >"$SCRATCH/build.log" 2>&1 || true

counted=$((killed + survived))
echo
echo "== score: $killed of $counted killed ($(( counted > 0 ? 100 * killed / counted : 0 ))%), $survived survived," \
  "$equivalent equivalent, $broken broken"
[ "${#survivors[@]}" -eq 0 ] || echo "   survivors: ${survivors[*]}"
if [ "$broken" -gt 0 ]; then
  echo "mutate.sh: $broken broken list entries: update $LIST to the current sources" >&2
  exit 1
fi
[ "$survived" -eq 0 ] || exit 3
exit 0
