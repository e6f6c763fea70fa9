#!/usr/bin/env bash
# The Debian package, tested by installing it: builds lumivex_<version>_<arch>.deb
# from the already built tree (cpack, nothing compiled again), lints it,
# installs it with apt-get, runs the installed programs on a demo database,
# starts the installed viewer from its menu entry's command line under Xvfb,
# and purges the package again (also when the step fails, and also a lumivex
# package that was installed before). Needs root (or sudo) for apt-get.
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
cleanup() {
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

step "purge"
$SUDO apt-get purge -y -o DPkg::Lock::Timeout=300 lumivex >"$WORK/apt.log" 2>&1 || {
  cat "$WORK/apt.log"
  fail "apt-get purge failed"
}
installed=0
[ ! -e /opt/lumivex ] || fail "/opt/lumivex is left after the purge: $(find /opt/lumivex | head)"
for p in lumivex lumivex-cli lumivex-demo; do
  [ ! -e "/usr/bin/$p" ] && [ ! -L "/usr/bin/$p" ] || fail "/usr/bin/$p is left after the purge"
done
! dpkg-query -W -f='${Status}' lumivex 2>/dev/null | grep -q installed || fail "lumivex still counts as installed"
echo "package test passed: $(basename "$deb")"
