#!/usr/bin/env bash
# Seeded random-input run of the sanitized viewer: clicks, right clicks,
# double clicks, drags, wheel turns, keys and typed dates and numbers, sent
# with xdotool to the viewer's windows under Xvfb, under de_DE.UTF-8 and as
# a user who is not root.
#
#   scripts/monkey.sh SEED EVENTS
#
#   BUILD_DIR   the sanitizer build that scripts/test-sanitize.sh makes
#               (default build-asan); it is used as it is, never built here
#   MONKEY_USER the user the viewer runs as when this script runs as root
#               (default lumivex-monkey, created when missing)
#   MONKEY_LOG  folder for the event list, the viewer's output and the
#               screen after the last event (default: a new temporary
#               folder, kept when the run fails)
#
# The viewer runs from a scratch copy of the program and the demo database
# beside it, owned by that user, with a new empty home folder. The run fails (exit 1) on a crash, on any
# AddressSanitizer, UndefinedBehaviorSanitizer or LeakSanitizer report
# (leaks are checked when the viewer ends, at the end of the run or when an
# event chose "Ende"), or when the viewer leaves a window manager's ping
# unanswered for 5 s (a stall). After "Ende" the viewer is started again and
# the run goes on. The same seed gives the same events; the event list names
# each one, so that a failure can be replayed. Exit 2: bad arguments or no
# sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)

[ $# -eq 2 ] && [[ $1 =~ ^[0-9]+$ ]] && [[ $2 =~ ^[0-9]+$ ]] || {
  echo "usage: scripts/monkey.sh SEED EVENTS" >&2
  exit 2
}
SEED=$1
EVENTS=$2
BUILD_DIR=${BUILD_DIR:-build-asan}
VIEWER=$BUILD_DIR/bin/lumivex
if [ ! -x "$VIEWER" ] || [ ! -f "$BUILD_DIR/bin/ZEK.ini" ]; then
  echo "monkey.sh: no sanitized viewer in $BUILD_DIR/bin (build it with scripts/test-sanitize.sh)" >&2
  exit 2
fi
if ! grep -q '^LUMIVEX_SANITIZE:BOOL=ON' "$BUILD_DIR/CMakeCache.txt" 2>/dev/null; then
  echo "monkey.sh: $BUILD_DIR is no sanitizer build (scripts/test-sanitize.sh makes one)" >&2
  exit 2
fi
for tool in Xvfb xdotool cc; do
  command -v "$tool" >/dev/null || { echo "monkey.sh: $tool missing (scripts/install-deps.sh)" >&2; exit 2; }
done

LOG=${MONKEY_LOG:-$(mktemp -d /tmp/lumivex-monkey-log.XXXXXX)}
mkdir -p "$LOG"
WORK=$(mktemp -d /tmp/lumivex-monkey.XXXXXX)
XVFB_PID=
VIEWER_PID=

# --- the user and the scratch copy ----------------------------------------
RUN_AS=()
if [ "$(id -u)" -eq 0 ]; then
  MONKEY_USER=${MONKEY_USER:-lumivex-monkey}
  id "$MONKEY_USER" >/dev/null 2>&1 || useradd -m "$MONKEY_USER"
  RUN_AS=(runuser -u "$MONKEY_USER" --)
fi
cp "$VIEWER" "$WORK/lumivex"
cp -r "$BUILD_DIR/bin/ZEK.ini" "$BUILD_DIR/bin/Data" "$BUILD_DIR/bin/Station" "$WORK/"
[ -f "$BUILD_DIR/bin/faktoren.cfg" ] && cp "$BUILD_DIR/bin/faktoren.cfg" "$WORK/"
cc -O2 -o "$WORK/monkey_ping" scripts/monkey_ping.c -lX11
# A home of its own for each run: the viewer keeps its folders and choices
# per user, and a seed must start from the same state every time.
HOME_DIR=$WORK/home
mkdir -p "$HOME_DIR"
[ ${#RUN_AS[@]} -gt 0 ] && chown -R "$MONKEY_USER" "$WORK"
chmod 755 "$WORK"

# The viewer, and when it runs as another user runuser's child too.
stop_viewer() {
  [ -n "$VIEWER_PID" ] || return 0
  local child
  child=$(pgrep -P "$VIEWER_PID" 2>/dev/null || true)
  kill -9 $child "$VIEWER_PID" 2>/dev/null || true
  wait "$VIEWER_PID" 2>/dev/null || true
  VIEWER_PID=
}
cleanup() {
  stop_viewer
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

# --- the display ------------------------------------------------------------
# A free display number; Xvfb without access control on its local socket
# only, so that the viewer's user may connect. No server reset when the last
# client leaves: after "Ende" the viewer is the last client, and its next
# start could come while the server resets and fail to connect.
display=99
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp -ac -noreset >"$LOG/xvfb.log" 2>&1 &
XVFB_PID=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "monkey.sh: Xvfb did not start" >&2; exit 1; }

# --- the viewer -------------------------------------------------------------
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$WORK/lsan.supp:print_suppressions=0"
cp scripts/lsan.supp "$WORK/lsan.supp"
starts=0
start_viewer() {
  starts=$((starts + 1))
  local runtime="$WORK/runtime-$starts"
  mkdir -m 700 "$runtime"
  [ ${#RUN_AS[@]} -gt 0 ] && chown "$MONKEY_USER" "$runtime"
  "${RUN_AS[@]}" env -i PATH=/usr/bin:/bin HOME="$HOME_DIR" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$runtime" \
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="$ASAN_OPTIONS" UBSAN_OPTIONS="$UBSAN_OPTIONS" LSAN_OPTIONS="$LSAN_OPTIONS" \
    "$WORK/lumivex" >>"$LOG/viewer.log" 2>&1 &
  VIEWER_PID=$!
  # The project selection or the main window; a sanitized start is slow.
  for _ in $(seq 600); do
    [ -n "$(windows)" ] && return 0
    kill -0 "$VIEWER_PID" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "no window 60 s after the start"
}

# The viewer's visible windows. runuser's child is the viewer itself, so
# its windows carry the pid of the child of VIEWER_PID when run as another
# user; both are asked.
windows() {
  local pids=$VIEWER_PID
  pids="$pids $(pgrep -P "$VIEWER_PID" 2>/dev/null || true)"
  for p in $pids; do xdotool search --onlyvisible --pid "$p" 2>/dev/null || true; done
}

sanitizer_report() {
  grep -E -m1 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: (Address|UndefinedBehavior|Leak)Sanitizer' \
    "$LOG/viewer.log" 2>/dev/null || true
}

event=0
# The screen as the last event left it, beside the logs.
screenshot() {
  command -v import >/dev/null && import -window root "$LOG/$1.png" 2>/dev/null || true
}
fail() {
  screenshot failed
  echo "monkey.sh: FAILED at event $event of $EVENTS (seed $SEED): $1" >&2
  echo "monkey.sh: the events are in $LOG/events.txt, the viewer's output in $LOG/viewer.log" >&2
  tail -40 "$LOG/viewer.log" >&2 || true
  exit 1
}

# After the viewer ended: a clean end (status 0, no report) starts it again.
check_ended() {
  local rc=0
  wait "$VIEWER_PID" || rc=$?
  VIEWER_PID=
  local report
  report=$(sanitizer_report)
  [ -z "$report" ] || fail "sanitizer report: $report"
  [ "$rc" -eq 0 ] || fail "the viewer ended with status $rc (a crash)"
}

# --- the events -------------------------------------------------------------
# Every draw takes the next number of one seeded sequence, in the shell
# itself (never in a $(...) subshell, whose draws would not advance it).
RANDOM=$SEED
pick() { R=$((RANDOM % $1)); }
KEYS=(Tab shift+Tab Return Escape space Up Down Left Right Page_Up Page_Down Home End F5 F10
  alt+d alt+a alt+z alt+k BackSpace Delete ctrl+a 0 1 5 9 minus period comma Menu)
TEXTS=("31.12.9999" "01.01.0001" "29.02.2023" "29.02.2024" "1e300" "-1e300" "99999999999999999999"
  "0" "abc" "12:34" "24:00" "1,5" "-0,001" "17" "01.01.2000 00:00")
# A point inside one of the viewer's windows into x and y; the whole screen
# when none is shown.
target() {
  local ws w fx fy
  pick 1366; x=$R
  pick 768; y=$R
  pick 1000; w=$R
  pick 10000; fx=$R
  pick 10000; fy=$R
  mapfile -t ws < <(windows)
  [ ${#ws[@]} -gt 0 ] || return 0
  w=${ws[$((w % ${#ws[@]}))]}
  local WIDTH=0 HEIGHT=0 X=0 Y=0
  eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9-]+$')"
  [ "$WIDTH" -gt 0 ] && [ "$HEIGHT" -gt 0 ] || return 0
  x=$((X + fx * WIDTH / 10000))
  y=$((Y + fy * HEIGHT / 10000))
}
lost=0
ask() {  # the ping of the viewer's windows; 0 answered (or no window to ask)
  local ws rc=0
  ws=$(windows)
  [ -n "$ws" ] || return 0
  # shellcheck disable=SC2086
  "$WORK/monkey_ping" 5000 $ws || rc=$?
  [ "$rc" -eq 3 ] && return 0
  if [ "$rc" -eq 1 ]; then
    # An idle viewer has been seen to let one ping go unanswered right after
    # a key (the main thread waiting in its event loop, a second ping
    # answered at once): asked again at once, it answers, where a stalled
    # one does not. Such pings are counted, not failed.
    ws=$(windows)
    # shellcheck disable=SC2086
    if [ -n "$ws" ] && "$WORK/monkey_ping" 1000 $ws; then
      lost=$((lost + 1))
      echo "$event" >>"$LOG/lost-pings.txt"
      return 0
    fi
  fi
  return "$rc"
}

start_viewer
: >"$LOG/events.txt"
restarts=0
started=$(date +%s)
while [ "$event" -lt "$EVENTS" ]; do
  event=$((event + 1))
  if ! kill -0 "$VIEWER_PID" 2>/dev/null; then
    check_ended
    restarts=$((restarts + 1))
    start_viewer
  fi
  # Every number is drawn for every event, so that a seed's sequence does
  # not depend on what the windows were.
  pick 100; kind=$R
  target
  pick ${#KEYS[@]}; k=${KEYS[$R]}
  pick ${#TEXTS[@]}; s=${TEXTS[$R]}
  pick 400; dx=$((R - 200))
  pick 300; dy=$((R - 150))
  pick 5; clicks=$((R + 1))
  if [ "$kind" -lt 30 ]; then
    desc="click $x $y"
    xdotool mousemove "$x" "$y" click 1 2>/dev/null || true
  elif [ "$kind" -lt 35 ]; then
    desc="right click $x $y"
    xdotool mousemove "$x" "$y" click 3 2>/dev/null || true
  elif [ "$kind" -lt 40 ]; then
    desc="double click $x $y"
    xdotool mousemove "$x" "$y" click --repeat 2 1 2>/dev/null || true
  elif [ "$kind" -lt 50 ]; then
    desc="drag $x $y by $dx $dy"
    xdotool mousemove "$x" "$y" mousedown 1 mousemove_relative -- "$dx" "$dy" mouseup 1 2>/dev/null || true
  elif [ "$kind" -lt 62 ]; then
    button=$((4 + kind % 2))
    desc="wheel $([ $button -eq 4 ] && echo up || echo down) $clicks at $x $y"
    xdotool mousemove "$x" "$y" click --repeat "$clicks" --delay 20 "$button" 2>/dev/null || true
  elif [ "$kind" -lt 85 ]; then
    desc="key $k"
    xdotool key "$k" 2>/dev/null || true
  else
    # Into the field under the pointer: click, select all, type.
    desc="type '$s' at $x $y"
    xdotool mousemove "$x" "$y" click 1 key ctrl+a type --delay 10 "$s" 2>/dev/null || true
  fi
  echo "$event $desc" >>"$LOG/events.txt"
  if kill -0 "$VIEWER_PID" 2>/dev/null; then
    rc=0
    ask || rc=$?
    [ "$rc" -eq 0 ] || { kill -0 "$VIEWER_PID" 2>/dev/null && fail "no answer within 5 s after: $desc"; }
  fi
  report=$(sanitizer_report)
  [ -z "$report" ] || fail "sanitizer report after '$desc': $report"
done

screenshot last
# The end: dialogs closed, then "Ende" (Ctrl+Q) on the main window, so that
# LeakSanitizer checks the whole run.
event=end
for _ in 1 2 3 4 5; do
  kill -0 "$VIEWER_PID" 2>/dev/null || break
  xdotool key Escape 2>/dev/null || true
  sleep 0.3
done
for _ in $(seq 20); do
  kill -0 "$VIEWER_PID" 2>/dev/null || break
  for w in $(windows); do xdotool windowfocus "$w" key ctrl+q 2>/dev/null || true; done
  sleep 1
  kill -0 "$VIEWER_PID" 2>/dev/null && xdotool key Escape 2>/dev/null || true
done
if kill -0 "$VIEWER_PID" 2>/dev/null; then
  # A modal dialog that neither Escape nor Ctrl+Q closes: still a clean run,
  # but without the leak check of this start.
  echo "monkey.sh: the viewer did not end on Ctrl+Q; stopped without its leak check" >&2
  stop_viewer
  report=$(sanitizer_report)
  [ -z "$report" ] || fail "sanitizer report: $report"
else
  check_ended
fi
echo "monkey.sh: $EVENTS events (seed $SEED) in $(($(date +%s) - started)) s, $restarts restarts after \"Ende\", $lost pings answered only when asked again: no crash, no sanitizer report, no stall"
[ -n "${MONKEY_LOG:-}" ] || rm -rf "$LOG"
