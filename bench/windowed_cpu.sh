#!/bin/sh
# Processor use of a windowed station under a private X server, measured over 20 s after a
# 5 s start-up: idle, and receiving 5 lines a second from a replay file.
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
# 5 lines a second: each line takes about 0.05 s at 9600 baud, the pause the rest.
python3 - "$work/five.txt" <<'PY'
import sys
with open(sys.argv[1], "w", newline="") as f:
    for i in range(400):
        f.write("K%dAB%c>KITE:!49%02d.50N/072%02d.75W>Mobile %d\r\n" % (i % 10, 65 + i // 10 % 26, i % 60, i % 60, i))
        f.write("~wait 0.15\r\n")
PY
clk=$(getconf CLK_TCK)
measure() {
  cp -r "$data" "$work/tree-$1"
  DISPLAY=":$num" "$kite" --data "$work/tree-$1" $2 --exit-after 40 >/dev/null 2>&1 &
  pid=$!
  sleep 5
  t0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 20
  t1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$1: $(echo "$t0 $t1 $clk" | awk '{printf "%.2f", ($2 - $1) / $3 / 20 * 100}') % of one core"
}
measure idle ""
measure five-lines-a-second "--tnc file:$work/five.txt"
