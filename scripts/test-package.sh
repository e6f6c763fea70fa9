#!/usr/bin/env bash
# The Debian package, tested by installing it: builds lumivex_<version>_<arch>.deb
# from the already built tree (cpack, nothing compiled again), lints it,
# installs it with apt-get, runs the installed programs on a demo database,
# starts the installed viewer from its menu entry's command line under Xvfb,
# then does the same as an unprivileged user it creates (useradd --system,
# removed at the end): the demo database in that user's home, the command
# line on it, and the viewer driven by xdotool (open the demo, save the batch
# print settings into the user's configuration folder, a save into a folder
# the user may not write, the next start on the same project), and purges
# the package again (also when a step fails, and also a lumivex package that
# was installed before). Needs root (or sudo) for apt-get and useradd.
#   BUILD_DIR     the built tree (default build; built first when missing)
#   LUMIVEX_SHOTS a folder that keeps the viewer's screenshot (default: none)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive

step() { printf '\n== %s\n' "$*"; }
fail() {
  printf 'test-package: %s\n' "$*" >&2
  exit 1
}

WORK=$(mktemp -d /tmp/lumivex-package.XXXXXX)
chmod 755 "$WORK" # apt's download user reads the .deb from here
installed=0
TESTER=lumivex-test-$$
cleanup() {
  if id "$TESTER" >/dev/null 2>&1; then
    pkill -KILL -u "$TESTER" >/dev/null 2>&1 || true
    $SUDO userdel -r "$TESTER" >/dev/null 2>&1 || true
  fi
  if [ "$installed" -eq 1 ]; then
    $SUDO apt-get purge -y -o DPkg::Lock::Timeout=300 lumivex >/dev/null 2>&1 || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT

scripts/install-deps.sh
if [ -f "$BUILD_DIR/build.ninja" ]; then
  cmake --build "$BUILD_DIR" -j "$(nproc)"
else
  BUILD_DIR=$BUILD_DIR scripts/build.sh
fi

step "package"
version=$("$BUILD_DIR/bin/lumivex-cli" --version | sed -n 's/^lumivex-cli //p')
arch=$(dpkg --print-architecture)
(cd "$BUILD_DIR" && cpack -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1) || {
  cat "$WORK/cpack.log"
  fail "cpack failed"
}
deb="$WORK/out/lumivex_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") (found: $(ls "$WORK/out"))"
dpkg-deb -f "$deb" Package Version Architecture Depends Recommends
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version is not $version"
changelog_version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
[ "$changelog_version" = "$version" ] ||
  fail "packaging/changelog starts with $changelog_version; add an entry for $version"
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "Depends lacks the Qt libraries (dpkg-shlibdeps)"

# What the package holds: the programs and Qt's German dialog texts in the
# program folder, the links, and no demo database (a first start shows the
# selection without projects).
dpkg-deb -c "$deb" | awk '{print $6, $7, $8}' >"$WORK/contents"
for f in ./opt/lumivex/lumivex ./opt/lumivex/lumivex-cli ./opt/lumivex/lumivex-demo \
  ./opt/lumivex/translations/qtbase_de.qm ./usr/share/applications/org.lumivex.Lumivex.desktop \
  ./usr/share/icons/hicolor/scalable/apps/org.lumivex.Lumivex.svg \
  ./usr/share/icons/hicolor/16x16/apps/org.lumivex.Lumivex.png \
  ./usr/share/icons/hicolor/256x256/apps/org.lumivex.Lumivex.png ./etc/lumivex/lumivex.conf \
  ./usr/share/metainfo/org.lumivex.Lumivex.metainfo.xml ./usr/share/man/man1/lumivex-cli.1.gz; do
  grep -q "^$f\( \|$\)" "$WORK/contents" || fail "the package lacks $f"
done
for p in lumivex lumivex-cli lumivex-demo; do
  grep -qx "./usr/bin/$p -> /opt/lumivex/$p" "$WORK/contents" || fail "no link /usr/bin/$p -> /opt/lumivex/$p"
done
if grep -Eiq '^\./opt/lumivex/(zek\.ini|data/|station/|faktoren\.cfg)' "$WORK/contents"; then
  fail "the package ships a demo database in /opt/lumivex"
fi

step "lint"
dpkg-deb -x "$deb" "$WORK/root"
appstreamcli validate --no-net "$WORK/root/usr/share/metainfo/org.lumivex.Lumivex.metainfo.xml"
desktop-file-validate "$WORK/root/usr/share/applications/org.lumivex.Lumivex.desktop"
# Errors and warnings fail. The one tag the package overrides, in its own
# packaging/lintian-overrides with the reason: dir-or-file-in-opt (the
# program folder of its own is what the viewer's ZEK.ini lookup needs).
# Left as information only (I:, not shown and not failing): the .comment
# sections that CPack's plain strip keeps, and hardening-no-bindnow and
# hardening-no-fortify-functions: the package reuses the test build, whose
# flags are the project's own, not dpkg-buildflags'.
lint_status=0
lintian --fail-on error,warning "$deb" >"$WORK/lintian.txt" 2>&1 || lint_status=$?
grep -v '^running with root privileges' "$WORK/lintian.txt" || true
[ "$lint_status" -eq 0 ] || fail "lintian reports errors or warnings"

step "install"
$SUDO apt-get install -y -o DPkg::Lock::Timeout=300 --no-install-recommends "$deb" >"$WORK/apt.log" 2>&1 || {
  cat "$WORK/apt.log"
  fail "apt-get install failed"
}
installed=1
for p in lumivex lumivex-cli lumivex-demo; do
  [ "$(/usr/bin/$p --version)" = "$p $version" ] || fail "/usr/bin/$p --version is not '$p $version'"
done
zcat /usr/share/man/man1/lumivex-cli.1.gz | grep -q '^\.SS series' || fail "lumivex-cli(1) lacks the series command"
zcat /usr/share/man/man1/lumivex.1.gz | grep -q 'lumivex\.conf' || fail "lumivex(1) does not name /etc/lumivex/lumivex.conf"
grep -q '^#database=' /etc/lumivex/lumivex.conf || fail "/etc/lumivex/lumivex.conf is not shipped commented out"
dpkg-query --control-show lumivex conffiles 2>/dev/null | grep -q '/etc/lumivex/lumivex.conf' ||
  fail "/etc/lumivex/lumivex.conf is no conffile"

step "installed programs on a demo database"
db="$WORK/home/Lumivex-Demo"
mkdir -p "$WORK/home"
/usr/bin/lumivex-demo "$db"
[ -f "$db/ZEK.ini" ] && [ -f "$db/Data/Nordhafen/ZEK.ini" ] || fail "lumivex-demo wrote no database into $db"
project="$db/Data/Nordhafen"
/usr/bin/lumivex-cli channels --project "$project" >"$WORK/channels.txt"
channels=$(grep -cP '^\d+\t\S' "$WORK/channels.txt" || true)
[ "$channels" -ge 10 ] || fail "channels listed $channels channels: $(cat "$WORK/channels.txt")"
day=$(date -d yesterday +%F)
/usr/bin/lumivex-cli series --project "$project" --chan 4 --from "$day" --to "$(date +%F)" --interval 60 \
  >"$WORK/series.txt"
rows=$(wc -l <"$WORK/series.txt")
valued=$(awk -F'\t' '$3 != 99999900' "$WORK/series.txt" | wc -l)
[ "$rows" -eq 24 ] && [ "$valued" -gt 0 ] ||
  fail "series of one day at 60 minutes: $rows rows, $valued with a value"
/usr/bin/lumivex-cli print --pdf "$WORK/diagram.pdf" --project "$project" --chan 4 \
  --from "$day" --to "$(date +%F)" --interval 10
pages=$(pdfinfo "$WORK/diagram.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 1 ] || fail "print --pdf wrote $pages pages"
size=$(pdfinfo "$WORK/diagram.pdf" | sed -n 's/^Page size: *//p')
awk -v s="$size" 'BEGIN { split(s, f, " "); exit !(f[1] > f[3] && s ~ /A4/) }' ||
  fail "the diagram page is no landscape A4 page: $size"
pdftotext "$WORK/diagram.pdf" - | grep -q 'Nordhafen' || fail "the printed page lacks the project's name"
echo "channels: $channels, series rows: $rows ($valued with a value), diagram pages: $pages ($size)"

step "installed viewer from its menu entry"
# The command line without the entry's field codes (%f, %U, ...).
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.lumivex.Lumivex.desktop | sed 's/ %[a-zA-Z]//g')
[ -n "$exec_line" ] || fail "the desktop entry has no Exec line"
cat >"$WORK/viewer.sh" <<EOF
#!/usr/bin/env bash
# Inside the X server: start the viewer as the menu does and wait for its
# project selection window.
cd "$WORK/home"
mkdir -m 700 -p "$WORK/runtime"
XDG_RUNTIME_DIR="$WORK/runtime" HOME="$WORK/home" LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 $exec_line &
pid=\$!
found=0
for _ in \$(seq 1 100); do
  if xwininfo -root -tree 2>/dev/null | grep -q '"Projektauswahl"'; then found=1; break; fi
  kill -0 "\$pid" 2>/dev/null || break
  sleep 0.2
done
sleep 0.5
/usr/bin/import -window root "$WORK/first-start.png" 2>/dev/null || true
xwininfo -root -tree >"$WORK/windows.txt" 2>&1 || true
kill "\$pid" 2>/dev/null || true
wait "\$pid" 2>/dev/null || true
[ "\$found" -eq 1 ]
EOF
chmod +x "$WORK/viewer.sh"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" "$WORK/viewer.sh" || status=$?
if [ -n "${LUMIVEX_SHOTS:-}" ] && [ -f "$WORK/first-start.png" ]; then
  mkdir -p "$LUMIVEX_SHOTS" && cp "$WORK/first-start.png" "$LUMIVEX_SHOTS/installed-first-start.png"
fi
[ "$status" -eq 0 ] || {
  cat "$WORK/windows.txt" 2>/dev/null || true
  fail "the installed viewer showed no window \"Projektauswahl\""
}
grep '"Projektauswahl"' "$WORK/windows.txt"
# The window drew something (its label and button), not a blank rectangle.
geometry=$(grep -m1 '"Projektauswahl"' "$WORK/windows.txt" | grep -oE '[0-9]+x[0-9]+\+[0-9]+\+[0-9]+' | head -1)
spread=$(/usr/bin/convert "$WORK/first-start.png" -crop "$geometry" +repage -colorspace Gray \
  -format '%[fx:standard_deviation]' info:)
awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }' || fail "the selection window looks blank (spread $spread)"
echo "selection window $geometry, grey-level spread $spread"

step "as an unprivileged user"
# A user of the office: no root, a home of its own, /opt/lumivex not writable.
$SUDO useradd --system --create-home --home-dir "$WORK/tester" --shell /bin/bash "$TESTER"
home="$WORK/tester"
as_user() {
  $SUDO runuser -u "$TESTER" -- env -i HOME="$home" USER="$TESTER" LOGNAME="$TESTER" PATH=/usr/bin:/bin \
    LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 XDG_RUNTIME_DIR="$home/.runtime" "$@"
}
as_user mkdir -m 700 -p "$home/.runtime"
as_user /usr/bin/lumivex-demo "$home/Lumivex-Demo"
udb="$home/Lumivex-Demo"
uproject="$udb/Data/Nordhafen"
[ -f "$udb/ZEK.ini" ] && [ -f "$udb/faktoren.cfg" ] || fail "lumivex-demo wrote no database into the user's home"
as_user /usr/bin/lumivex-cli channels --project "$uproject" >"$WORK/user-channels.txt"
grep -qP '^6\t' "$WORK/user-channels.txt" || fail "channels as the user lacks channel 6"
as_user /usr/bin/lumivex-cli series --project "$uproject" --chan 4 --from "$day" --to "$(date +%F)" \
  --interval 60 >"$WORK/user-series.txt"
[ "$(wc -l <"$WORK/user-series.txt")" -eq 24 ] || fail "series as the user: not 24 rows"
as_user /usr/bin/lumivex-cli print --pdf "$home/diagramm.pdf" --project "$uproject" --chan 4 \
  --from "$day" --to "$(date +%F)" --interval 10
[ "$(pdfinfo "$home/diagramm.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "print --pdf as the user"
as_user /usr/bin/lumivex-cli report --pdf "$home/bericht.pdf" --project "$uproject" --chan 4 \
  --from "$day" --to "$(date +%F)" >/dev/null || fail "report --pdf as the user"
[ "$(pdfinfo "$home/bericht.pdf" | sed -n 's/^Pages: *//p')" -ge 1 ] || fail "the report as the user has no page"
# A write into a folder the user may not write: one line, status 1, no file.
status=0
as_user /usr/bin/lumivex-cli print --pdf /opt/lumivex/diagramm.pdf --project "$uproject" --chan 4 \
  --from "$day" --to "$(date +%F)" 2>"$WORK/user-denied.txt" || status=$?
[ "$status" -eq 1 ] && [ "$(wc -l <"$WORK/user-denied.txt")" -eq 1 ] && [ ! -e /opt/lumivex/diagramm.pdf ] ||
  fail "print --pdf into /opt/lumivex as the user: status $status, stderr: $(cat "$WORK/user-denied.txt")"
# The correction refuses a slip, then runs and leaves its journal line.
status=0
as_user /usr/bin/lumivex-cli correct --project "$uproject" --kind wind --factor 0 2>"$WORK/user-correct0.txt" ||
  status=$?
[ "$status" -eq 2 ] && [ ! -e "$uproject/Korrekturen.log" ] ||
  fail "correct --factor 0 as the user: status $status, $(cat "$WORK/user-correct0.txt")"
as_user /usr/bin/lumivex-cli correct --project "$uproject" --kind wind --factor 0,9 2>"$WORK/user-correct.txt" ||
  fail "correct --factor 0,9 as the user: $(cat "$WORK/user-correct.txt")"
awk -F'\t' -v u="$TESTER" 'NR == 1 && $2 == u && $3 == "wind" && $5 == "0.9" && $8 == "ok" { found = 1 }
  END { exit !found }' "$uproject/Korrekturen.log" ||
  fail "no journal line of the user's correction: $(cat "$uproject/Korrekturen.log" 2>/dev/null)"
echo "command line as $TESTER: channels, series, print, report, a refused write, correct and its journal"

# The viewer from its menu entry, driven by keys and clicks. Waits for a
# window by its exact name; prints its id.
cat >"$WORK/driver.sh" <<EOF
#!/usr/bin/env bash
set -u
shots="$home/shots"
mkdir -p "\$shots"
wait_window() { # name, seconds
  for _ in \$(seq 1 \$((\$2 * 5))); do
    id=\$(xdotool search --onlyvisible --name "^\$1\\\$" 2>/dev/null | head -1)
    [ -n "\$id" ] && { echo "\$id"; return 0; }
    sleep 0.2
  done
  return 1
}
geometry() { # id -> x y w h
  xwininfo -id "\$1" | awk '/Absolute upper-left X/ {x=\$4} /Absolute upper-left Y/ {y=\$4}
    /^  Width/ {w=\$2} /^  Height/ {h=\$2} END {print x, y, w, h}'
}
start_viewer() {
  cd "$home"
  $exec_line >>"$home/viewer-stderr.txt" 2>&1 &
  viewer=\$!
}
stop_viewer() {
  kill "\$viewer" 2>/dev/null || true
  wait "\$viewer" 2>/dev/null || true
}
die() { echo "driver: \$*" >&2; /usr/bin/import -window root "\$shots/failed.png" 2>/dev/null; stop_viewer; exit 1; }

# First start: the selection without projects; closed, the main window.
start_viewer
sel=\$(wait_window Projektauswahl 20) || die "no project selection at the first start"
xdotool windowfocus --sync "\$sel" key Escape
sleep 1
main=\$(wait_window Lumivex 20) || die "no main window"
# The window's icon (from the PNGs).
xprop -id "\$main" _NET_WM_ICON | grep -q 'Icon' || xprop -id "\$main" _NET_WM_ICON | grep -q '=' ||
  die "the main window has no icon"
# Datei -> Oeffnen: the demo database's ZEK.ini, typed into the dialog.
xdotool windowfocus --sync "\$main" key ctrl+o
dlg=\$(wait_window "Datei öffnen ..." 20) || die "no open dialog"
sleep 0.5
xdotool type --delay 20 "$udb/ZEK.ini"
xdotool key Return
sel=\$(wait_window Projektauswahl 20) || die "no project selection of the demo database"
sleep 0.5
read -r x y w h < <(geometry "\$sel")
xdotool mousemove \$((x + 100)) \$((y + 20)) click 1   # the first project, Nordhafen
sleep 2
main=\$(wait_window "Lumivex - Station .*" 20) || die "no main window on the demo"
/usr/bin/import -window root "\$shots/demo.png" 2>/dev/null
# Datei -> Sammeldruck, then "Speichern" (its place in the window's design).
xdotool windowfocus --sync "\$main" key alt+d s
batch=\$(wait_window Sammeldruck 20) || die "no batch print window"
sleep 0.5
read -r x y w h < <(geometry "\$batch")
xdotool mousemove \$((x + 468)) \$((y + h - 15)) click 1
box=\$(wait_window Lumivex 10) || die "no message after Speichern"
/usr/bin/import -window root "\$shots/saved.png" 2>/dev/null
xdotool windowfocus --sync "\$box" key Return
sleep 0.5
[ -f "$home/.config/Lumivex/Sammeldruck.cfg" ] || die "no Sammeldruck.cfg in the user's configuration folder"
[ "\$(stat -c %s "$home/.config/Lumivex/Sammeldruck.cfg")" -eq 1344 ] || die "Sammeldruck.cfg is not 1344 bytes"
read -r x y w h < <(geometry "\$batch")
xdotool mousemove \$((x + 380)) \$((y + h - 15)) click 1   # "Abbrechen"
sleep 0.5
# Als PDF speichern into the program folder, which the user may not write.
xdotool windowfocus --sync "\$main" key ctrl+shift+p
dlg=\$(wait_window "Als PDF speichern" 20) || die "no save dialog"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 20 "/opt/lumivex/diagramm.pdf"
xdotool key Return
box=\$(wait_window Lumivex 10) || die "no message after a save into /opt/lumivex"
sleep 0.5
/usr/bin/import -window root "\$shots/denied.png" 2>/dev/null
grep -q 'Die Datei konnte nicht gespeichert werden' "$home/viewer-stderr.txt" || die "the failed save was not said"
[ ! -e /opt/lumivex/diagramm.pdf ] || die "a file was written into /opt/lumivex"
xdotool windowfocus --sync "\$box" key Return
sleep 0.5
# A change the next start must show again: the value list ("Da&tenliste").
xdotool windowfocus --sync "\$main" key alt+t
sleep 1
/usr/bin/import -window root "\$shots/list.png" 2>/dev/null
stop_viewer

# The next start: the demo's project again, without the selection.
start_viewer
main=\$(wait_window "Lumivex" 20) || die "no main window at the next start"
sleep 2
if xdotool search --onlyvisible --name '^Projektauswahl\$' >/dev/null 2>&1; then
  die "the next start asked for the project again"
fi
/usr/bin/import -window root "\$shots/next-start.png" 2>/dev/null
stop_viewer
exit 0
EOF
chmod 755 "$WORK/driver.sh"
chmod 755 "$WORK"
status=0
as_user xvfb-run -a -s "-screen 0 1366x768x24" "$WORK/driver.sh" || status=$?
if [ -n "${LUMIVEX_SHOTS:-}" ] && [ -d "$home/shots" ]; then
  mkdir -p "$LUMIVEX_SHOTS" && cp "$home"/shots/*.png "$LUMIVEX_SHOTS/" 2>/dev/null || true
fi
[ "$status" -eq 0 ] || {
  cat "$home/viewer-stderr.txt" 2>/dev/null || true
  fail "the viewer as $TESTER failed its drive"
}
# The session, as the next start restored and stored it again: the demo's
# project in the list view.
session() { awk -F= -v k="$1" '/^\[/ { in_s = ($0 == "[Sitzung]") } in_s && $1 == k { print substr($0, length(k) + 2) }' \
  "$home/.config/Lumivex/lumivex.ini"; }
[ "$(session Projekt)" = "$uproject" ] && [ "$(session Ansicht)" = 1 ] ||
  fail "the next start did not restore the session: $(cat "$home/.config/Lumivex/lumivex.ini")"
echo "viewer as $TESTER: opened the demo, saved Sammeldruck.cfg in ~/.config/Lumivex, said a refused save, reopened the project"

step "purge"
$SUDO apt-get purge -y -o DPkg::Lock::Timeout=300 lumivex >"$WORK/apt.log" 2>&1 || {
  cat "$WORK/apt.log"
  fail "apt-get purge failed"
}
installed=0
$SUDO userdel -r "$TESTER" >/dev/null 2>&1 || fail "could not remove the user $TESTER"
[ ! -e /opt/lumivex ] || fail "/opt/lumivex is left after the purge: $(find /opt/lumivex | head)"
for p in lumivex lumivex-cli lumivex-demo; do
  [ ! -e "/usr/bin/$p" ] && [ ! -L "/usr/bin/$p" ] || fail "/usr/bin/$p is left after the purge"
done
! dpkg-query -W -f='${Status}' lumivex 2>/dev/null | grep -q installed || fail "lumivex still counts as installed"
echo "package test passed: $(basename "$deb")"
