#!/usr/bin/env bash
# Runs a command with a private CUPS daemon that has two print queues, then
# stops that daemon (and only that one), also when the command fails:
#   LUMIVEX_PDF_QUEUE      a cups-pdf queue (Ghostscript rebuilds the pages;
#                          only its page count can be checked)
#   LUMIVEX_CAPTURE_QUEUE  a raw queue whose backend keeps the program's own
#                          PDF unchanged, in LUMIVEX_CAPTURE_DIR
# The daemon listens only on a socket in its own state folder; CUPS_SERVER
# points every CUPS client of the command (Qt's print support, lp, lpstat)
# at it, so a system daemon, if any, is neither used nor touched.
# LUMIVEX_PRINT_QUEUES=1 tells the print tests that the queues must exist.
set -euo pipefail

if [ $# -eq 0 ]; then
  echo "usage: $0 <command> [args...]" >&2
  exit 2
fi

if [ ! -x /usr/sbin/cupsd ] || [ ! -x /usr/lib/cups/backend/cups-pdf ]; then
  echo "test-services: cups or printer-driver-cups-pdf is not installed (scripts/install-deps.sh)" >&2
  exit 1
fi

# The daemon and its set-up need root: through sudo when run as a user (the
# command itself then still runs as that user).
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

STATE=$($SUDO mktemp -d /tmp/lumivex-cups.XXXXXX)
$SUDO chmod 0755 "$STATE"
CUPSD_PID=""

stop_services() {
  if [ -n "$CUPSD_PID" ] && $SUDO kill -0 "$CUPSD_PID" 2>/dev/null; then
    $SUDO kill "$CUPSD_PID" 2>/dev/null || true
    for _ in $(seq 1 50); do $SUDO kill -0 "$CUPSD_PID" 2>/dev/null || break; sleep 0.1; done
    $SUDO kill -9 "$CUPSD_PID" 2>/dev/null || true
  fi
  $SUDO rm -rf "$STATE"
  [ -n "${CUPSD_LOG:-}" ] && rm -f "$CUPSD_LOG"
  return 0
}
trap stop_services EXIT
trap 'exit 130' INT TERM

# Everything below is written as root into the root-owned state folder.
setup_state() {
mkdir -p "$STATE"/{conf/ppd,spool/tmp,cache,state/certs,log,bin,capture}
chmod 0777 "$STATE/capture"
chmod 0710 "$STATE/spool"

# The daemon's programs: the system's, with a backend folder of our own that
# adds the capture backend.
for d in /usr/lib/cups/*; do
  name=$(basename "$d")
  [ "$name" = backend ] && continue
  ln -s "$d" "$STATE/bin/$name"
done
mkdir "$STATE/bin/backend"
ln -s /usr/lib/cups/backend/cups-pdf "$STATE/bin/backend/cups-pdf"
cat >"$STATE/bin/backend/capture" <<CAPTURE
#!/bin/sh
# Raw capture backend: keeps each job's data as <job>.pdf in the capture folder.
if [ \$# -eq 0 ]; then
  echo 'file capture "Unknown" "Capture job to file"'
  exit 0
fi
out="$STATE/capture/job-\$1.part"
if [ \$# -ge 6 ]; then cat "\$6" >"\$out"; else cat >"\$out"; fi
chmod 0644 "\$out"
mv "\$out" "$STATE/capture/job-\$1.pdf"
exit 0
CAPTURE
chmod 0700 "$STATE/bin/backend/capture"

# cups-pdf reads its settings from the system's folder only; it writes into
# the folder named there, which the tests learn from LUMIVEX_CUPS_PDF_DIR.
PDF_CONF=/etc/cups/cups-pdf.conf
PDF_OUT=/var/spool/cups-pdf/\${USER}
if [ -f "$PDF_CONF" ] && ! grep -q "^Out $PDF_OUT\$" "$PDF_CONF"; then
  sed -i "s|^#\?Out .*|Out $PDF_OUT|" "$PDF_CONF"
fi
mkdir -p /var/spool/cups-pdf

cat >"$STATE/conf/cupsd.conf" <<CONF
LogLevel warn
Listen $STATE/cups.sock
Browsing No
WebInterface No
DefaultAuthType Basic
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$STATE/conf/cups-files.conf" <<CONF
ServerRoot $STATE/conf
RequestRoot $STATE/spool
TempDir $STATE/spool/tmp
CacheDir $STATE/cache
StateDir $STATE/state
ServerBin $STATE/bin
DataDir /usr/share/cups
DocumentRoot /usr/share/cups/doc-root
ErrorLog $STATE/log/error_log
AccessLog $STATE/log/access_log
PageLog $STATE/log/page_log
FileDevice Yes
Sandboxing Relaxed
SystemGroup root
CONF

}
$SUDO bash -c "STATE='$STATE'; $(declare -f setup_state); setup_state"

export CUPS_SERVER="$STATE/cups.sock"
CUPSD_LOG=$(mktemp /tmp/lumivex-cupsd-log.XXXXXX)
$SUDO setsid /usr/sbin/cupsd -f -c "$STATE/conf/cupsd.conf" -s "$STATE/conf/cups-files.conf" \
  >"$CUPSD_LOG" 2>&1 </dev/null &
CUPSD_PID=$!

for _ in $(seq 1 100); do
  lpstat -r 2>/dev/null | grep -q 'is running' && break
  sleep 0.1
done
if ! lpstat -r 2>/dev/null | grep -q 'is running'; then
  echo "test-services: cupsd did not start" >&2
  cat "$CUPSD_LOG" >&2 || true
  $SUDO cat "$STATE/log/error_log" >&2 2>/dev/null || true
  exit 1
fi

$SUDO env CUPS_SERVER="$CUPS_SERVER" lpadmin -p LumivexPDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2> >(grep -v deprecated >&2)
$SUDO env CUPS_SERVER="$CUPS_SERVER" lpadmin -p LumivexCapture -v capture:/ -E -m raw 2> >(grep -v deprecated >&2)
$SUDO env CUPS_SERVER="$CUPS_SERVER" lpadmin -d LumivexCapture

export LUMIVEX_PRINT_QUEUES=1
export LUMIVEX_PDF_QUEUE=LumivexPDF
export LUMIVEX_CAPTURE_QUEUE=LumivexCapture
export LUMIVEX_CAPTURE_DIR="$STATE/capture"
export LUMIVEX_CUPS_PDF_DIR=/var/spool/cups-pdf

status=0
"$@" || status=$?
exit $status
