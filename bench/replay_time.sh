#!/bin/sh
# Wall time and peak resident memory of a headless replay on the simulated clock: the benchmark's
# mixed lines (COUNT of them, 1 000 000 unless given, from STATIONS sending calls, 260 unless
# given), run from a fresh copy of the data tree.
# usage: replay_time.sh KITE_BINARY DATA_DIR [COUNT [STATIONS]]
set -eu
kite=$1
data=$2
count=${3:-1000000}
stations=${4:-260}
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
replay="${TMPDIR:-/tmp}/kite-replay-$count-$stations.txt"
[ -s "$replay" ] || python3 "$here/make_replay.py" "$count" "$replay" "$stations"
cp -r "$data" "$work/tree"
# The simulated clock runs on while the lines arrive; the run ends well after the last one.
/usr/bin/time -f "wall %e s, peak %M KB" "$kite" --data "$work/tree" --headless \
  --clock 2026-01-01T00:00:00 --tnc "file:$replay" --exit-after 53000 >/dev/null
