#!/usr/bin/env bash
# A real print service for the printing tests: CUPS with a PDF printer as the default printer.
#
#   tools/print-service.sh start    start cupsd unless one runs, add the PDF printer, make it
#                                   the default; prints the folder the PDFs are written to
#   tools/print-service.sh stop     stop the cupsd that "start" started (never another one)
#   tools/print-service.sh outdir   the folder where the PDF printer writes its files
#
# Works as root in a container without systemd: cupsd runs in the foreground of a background
# process whose id is kept in the state folder. Needs the Debian packages cups,
# printer-driver-cups-pdf and poppler-utils. Exits non-zero, saying why, when the service
# cannot be had.
set -euo pipefail

PRINTER=${PARTSCOPE_PRINTER:-PartscopePDF}
STATE_DIR=${PARTSCOPE_PRINT_STATE:-/tmp/partscope-print-service}
PID_FILE=$STATE_DIR/cupsd.pid
LOG_FILE=$STATE_DIR/cupsd.log
PDF_CONF=/etc/cups/cups-pdf.conf

die() { echo "print-service: $*" >&2; exit 1; }

scheduler_running() { lpstat -r 2>/dev/null | grep -q "is running"; }

# The folder cups-pdf writes a job of the current user to: its "Out" setting, with ${HOME}
# (and ~) standing for the home of the user who printed.
out_dir() {
  local out=""
  if [ -r "$PDF_CONF" ]; then
    out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' "$PDF_CONF" | tail -n 1)
  fi
  [ -n "$out" ] || out='${HOME}/PDF'
  local home
  home=$(getent passwd "$(id -un)" | cut -d: -f6)
  [ -n "$home" ] || home=$HOME
  out=${out//\$\{HOME\}/$home}
  out=${out/#\~/$home}
  echo "${out%/}"
}

start() {
  command -v cupsd >/dev/null || die "cupsd is not installed (Debian package cups)"
  command -v lpadmin >/dev/null || die "lpadmin is not installed (Debian package cups-client)"
  [ -x /usr/lib/cups/backend/cups-pdf ] || die "the cups-pdf backend is missing (Debian package printer-driver-cups-pdf)"
  mkdir -p "$STATE_DIR"
  # One start at a time: two would each launch a cupsd, and one of them would be lost.
  exec 9>"$STATE_DIR/lock"
  flock -w 60 9 || die "another start or stop of the print service did not finish"

  if ! scheduler_running; then
    [ "$(id -u)" -eq 0 ] || die "cupsd is not running and only root can start it"
    mkdir -p /run/cups /var/spool/cups/tmp /var/log/cups /var/cache/cups
    # Foreground mode in a background process: no systemd or init script needed, and the id
    # is ours to stop later.
    nohup setsid cupsd -f >"$LOG_FILE" 2>&1 </dev/null 9>&- &
    echo $! >"$PID_FILE"
    local tries=0
    until scheduler_running; do
      if ! kill -0 "$(cat "$PID_FILE")" 2>/dev/null; then
        rm -f "$PID_FILE"
        # Another start may have won the race: its scheduler serves as well, but is not ours.
        scheduler_running && break
        die "cupsd stopped at once: $(tail -n 5 "$LOG_FILE" 2>/dev/null | tr '\n' ' ')"
      fi
      ((++tries <= 100)) || die "cupsd did not answer within 10 seconds"
      sleep 0.1
    done
  fi

  # The cups-pdf backend must run as root to write into the users' folders.
  chmod 0700 /usr/lib/cups/backend/cups-pdf 2>/dev/null || true
  if ! lpstat -p "$PRINTER" >/dev/null 2>&1; then
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    [ -r "$ppd" ] || ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
    [ -r "$ppd" ] || die "no PPD file of cups-pdf found under /usr/share/ppd/cups-pdf"
    lpadmin -p "$PRINTER" -E -v cups-pdf:/ -P "$ppd" 2>>"$STATE_DIR/lpadmin.log" ||
      die "lpadmin could not add the printer $PRINTER: $(tail -n 3 "$STATE_DIR/lpadmin.log")"
  fi
  cupsenable "$PRINTER" 2>/dev/null || true
  cupsaccept "$PRINTER" 2>/dev/null || true
  lpadmin -d "$PRINTER" || die "could not make $PRINTER the default printer"
  mkdir -p "$(out_dir)"
  out_dir
}

stop() {
  mkdir -p "$STATE_DIR"
  exec 9>"$STATE_DIR/lock"
  flock -w 60 9 || die "another start or stop of the print service did not finish"
  [ -f "$PID_FILE" ] || return 0
  local pid
  pid=$(cat "$PID_FILE")
  rm -f "$PID_FILE"
  # Only the cupsd this script started, and only if that id still belongs to a cupsd.
  if kill -0 "$pid" 2>/dev/null && [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "cupsd" ]; then
    kill "$pid"
    local tries=0
    while kill -0 "$pid" 2>/dev/null && ((++tries <= 50)); do sleep 0.1; done
  fi
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  outdir) out_dir ;;
  *) echo "usage: $0 start|stop|outdir" >&2; exit 2 ;;
esac
