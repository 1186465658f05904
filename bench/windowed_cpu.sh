#!/bin/sh
# Processor use and resident memory of a windowed, configured station under a private X server,
# measured over 20 s after a 5 s start-up: idle (a TNC port that stays silent), and receiving 5
# lines a second from a replay file. The tree is a copy of the shipped one with the demo's
# configuration, so the station runs at once instead of sitting at the first-run questions.
# usage: windowed_cpu.sh KITE_BINARY DATA_DIR [DISPLAY_NUMBER]
set -eu
kite=$1
data=$2
num=${3:-57}
work=$(mktemp -d)
Xvfb ":$num" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
sleep 1
: >"$work/silent.txt"
# 5 lines a second: each line takes about 0.05 s at 9600 baud, the pause the rest. The stations
# stand in the configured view, so each one is plotted as it is heard.
python3 - "$work/five.txt" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as f:
    for i in range(400):
        f.write("K%dAB%c>KITE:!42%02d.50N/071%02d.75W>Mobile %d\r\n" % (i % 10, 65 + i // 10 % 26, 10 + i % 40, i % 60, i))
        f.write("~wait 0.15\r\n")
PY
# Processor time of every thread of the process, in nanoseconds.
cpu_ns() {
  cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%.0f", s}'
}
# Times the main thread gave the processor away.
waits() {
  awk '/^voluntary_ctxt_switches/ {print $2}' "/proc/$1/status"
}
measure() {
  cp -r "$data" "$work/tree-$1"
  cp "$data/demo/CFIG860.KIT" "$work/tree-$1/CFIG860.KIT"
  DISPLAY=":$num" "$kite" --data "$work/tree-$1" --tnc "$2" --exit-after 40 >/dev/null 2>&1 &
  pid=$!
  sleep 5
  t0=$(cpu_ns "$pid")
  w0=$(waits "$pid")
  sleep 20
  t1=$(cpu_ns "$pid")
  w1=$(waits "$pid")
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$1: $(echo "$t0 $t1" | awk '{printf "%.2f", ($2 - $1) / 1e9 / 20 * 100}') % of one core," \
    "resident $(echo "$rss" | awk '{printf "%.1f", $1 / 1024}') MB," \
    "$(echo "$w0 $w1" | awk '{printf "%.1f", ($2 - $1) / 20}') sleeps a second of the main thread"
}
measure idle "file:$work/silent.txt"
measure five-lines-a-second "file:$work/five.txt"
